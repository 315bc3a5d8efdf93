import { describe, expect, it } from "vitest";
import { sanitizeRateText, taxSave, taxSettingsForm, type TaxForm } from "./tax_form";

const form = (vatRate: string, fields: Partial<TaxForm> = {}): TaxForm => ({
  taxLabel: "VAT",
  vatRate,
  overtimeRounding: "up",
  unknownRounding: null,
  ...fields,
});

describe("taxSave", () => {
  it.each([
    ["100", 100],
    ["", 0],
    ["7.5", 7.5],
    ["0", 0],
  ])("accepts %j as %f", (rate, value) => {
    expect(taxSave(form(rate))).toMatchObject({ body: { vat_rate: value } });
  });

  it.each(["100.5", "101", "."])("refuses %j", (rate) => {
    expect(taxSave(form(rate))).toEqual({ error: "Enter a valid tax rate (0–100)" });
  });

  it("leaves a stored rounding it cannot show untouched", () => {
    const save = taxSave(form("5", { unknownRounding: "hour" }));
    expect(save).toEqual({ body: { tax_label: "VAT", vat_rate: 5 } });
    expect(taxSave(form("5", { overtimeRounding: "exact" }))).toMatchObject({
      body: { overtime_rounding: "exact" },
    });
  });

  it("sends a blank label as VAT", () => {
    expect(taxSave(form("5", { taxLabel: "  " }))).toMatchObject({ body: { tax_label: "VAT" } });
  });
});

describe("taxSettingsForm", () => {
  it("shows a rate of 0 as an empty field", () => {
    expect(taxSettingsForm({ vat_rate: 0, tax_label: "GST" }).vatRate).toBe("");
  });

  it.each([
    ["exact", "exact", null],
    ["up", "up", null],
    [undefined, "up", null],
    ["none", "up", "none"],
  ])("rounding %j reads %s and flags %j", (stored, rounding, unknown) => {
    const result = taxSettingsForm({ overtime_rounding: stored });
    expect([result.overtimeRounding, result.unknownRounding]).toEqual([rounding, unknown]);
  });

  it("keeps only digits and points while the rate is typed", () => {
    expect(sanitizeRateText("7,5 %a.2")).toBe("75.2");
  });
});
