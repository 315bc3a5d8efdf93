import { describe, expect, it } from "vitest";
import {
  editorSave,
  newEditorForm,
  parsePriceText,
  stepDuration,
  type EditorForm,
} from "./editor_form";

describe("parsePriceText", () => {
  it.each([
    ["", 0],
    ["1,200", 1200],
    ["1200.555", 1200.55],
    ["0.125", 0.12],
    ["-5", null],
    ["abc", null],
  ])("%j is %j", (text, price) => {
    expect(parsePriceText(text)).toBe(price);
  });
});

describe("editorSave", () => {
  const form = (fields: Partial<EditorForm>): EditorForm => ({
    ...newEditorForm("package"),
    ...fields,
  });

  it.each<[string, Partial<EditorForm>, string]>([
    ["a blank name before a bad price", { name: "  ", price: "-5" }, "Add a name"],
    ["a negative price", { name: "Wedding", price: "-5" }, "Enter a valid price"],
  ])("refuses %s", (_, fields, error) => {
    expect(editorSave(form(fields))).toEqual({ error });
  });

  it("sends a cleared description as null so the old text goes", () => {
    const save = editorSave(form({ id: "svc_1", name: " Wedding ", description: "  " }));
    expect(save).toEqual({
      kind: "package",
      body: {
        name: "Wedding",
        basePrice: 0,
        description: null,
        durationMinutes: null,
        isAllDay: false,
      },
    });
  });

  it("drops the duration of an all-day package", () => {
    const save = editorSave(form({ name: "Day", durationMinutes: "120", isAllDay: true }));
    expect(save).toMatchObject({ body: { durationMinutes: null, isAllDay: true } });
  });

  it("sends an extra's name and price only", () => {
    expect(editorSave({ ...newEditorForm("extra", "Album"), price: "1,200" })).toEqual({
      kind: "extra",
      body: { name: "Album", price: 1200 },
    });
  });
});

describe("stepDuration", () => {
  it("goes up by 30 minutes to 720 and stops", () => {
    let form = newEditorForm("package");
    const seen: string[] = [];
    for (let i = 0; i < 26; i += 1) {
      form = stepDuration(form, 1);
      seen.push(form.durationMinutes);
    }
    expect(seen[0]).toBe("30");
    expect(seen.slice(23)).toEqual(["720", "720", "720"]);
  });

  it("comes down from 30 to not set", () => {
    expect(
      stepDuration({ ...newEditorForm("package"), durationMinutes: "30" }, -1).durationMinutes,
    ).toBe("");
  });
});
