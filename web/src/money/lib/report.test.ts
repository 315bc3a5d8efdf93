import { describe, expect, it } from "vitest";
import { addRecipient, reportQuery, savedToast, type ReportChoices } from "./report";

const choices = (over: Partial<ReportChoices>): ReportChoices => ({
  range: { from: "2025-02-01", to: "2025-02-28" },
  include: ["income", "expenses", "outstanding"],
  format: "both",
  methods: ["cash"],
  categories: ["uncategorized"],
  scope: "studio",
  clientId: "",
  ...over,
});

describe("reportQuery", () => {
  it("sends the filters with the sections they narrow", () => {
    expect(reportQuery(choices({}))).toEqual({
      from: "2025-02-01",
      to: "2025-02-28",
      include: ["income", "expenses", "outstanding"],
      format: "both",
      methods: ["cash"],
      categories: ["uncategorized"],
      scope: "studio",
    });
  });

  it("leaves out methods without income, categories and scope without expenses", () => {
    const q = reportQuery(
      choices({ include: ["buckets", "outstanding"], clientId: "c1", format: "pdf" }),
    );
    expect(q).toEqual({
      from: "2025-02-01",
      to: "2025-02-28",
      include: ["outstanding", "buckets"],
      format: "pdf",
      clientId: "c1",
    });
  });

  it("sends no scope for all expenses", () => {
    expect(reportQuery(choices({ scope: "all", categories: [] }))).not.toHaveProperty("scope");
  });
});

describe("recipients", () => {
  it.each([
    ["", [], { kind: "empty" }],
    ["accountant@example", [], { kind: "invalid" }],
    ["two words@example.com", [], { kind: "invalid" }],
    ["ANA@Studio.test", [], { kind: "known" }],
    ["b@x.io", ["b@x.io"], { kind: "known" }],
    [" Books@X.io ", ["b@x.io"], { kind: "add", recipients: ["b@x.io", "books@x.io"] }],
  ])("adding %j to %j", (text, list, outcome) => {
    expect(addRecipient(text, list, "ana@studio.test")).toEqual(outcome);
  });
});

describe("savedToast", () => {
  it.each([
    [["report.pdf"], "/home/ana/Reports", "Saved report.pdf"],
    [["a.pdf", "b.csv"], "/home/ana/Reports/", "Saved 2 files to Reports"],
    [["a.pdf", "b.csv"], "/", "Saved 2 files to /"],
  ])("%j into %s", (names, folder, text) => {
    expect(savedToast(names, folder)).toBe(text);
  });
});
