import { describe, expect, it } from "vitest";
import type { LayoutSuggestion } from "../../layout";
import { PAGE_TEMPLATES } from "../../model";
import {
  frameAspectBadge,
  layoutCounter,
  spreadDetail,
  templateGroups,
  templateTitle,
} from "./spread_texts";

const suggestion = (key: string, fields: Partial<LayoutSuggestion> = {}): LayoutSuggestion => ({
  key,
  leftLayout: "a",
  rightLayout: "b",
  left: [],
  right: [],
  score: 0,
  reasons: [],
  warnings: [],
  ...fields,
});

describe("layoutCounter", () => {
  const list = [
    suggestion("one", { reasons: ["faces_clear"] }),
    suggestion("two", { reasons: ["faces_clear"], warnings: ["face_in_gutter"] }),
  ];
  it.each([
    ["one", "Layout 1 of 2", { label: "Every face stays in frame", tone: "reason" }],
    ["two", "Layout 2 of 2", { label: "A face sits on the spine", tone: "warning" }],
    ["other", "Custom layout", null],
  ])("spread %s", (key, text, note) => {
    expect(layoutCounter(key, list)).toEqual({ text, note });
  });
});

describe("spreadDetail", () => {
  it.each([
    [false, false, "12×12″ per page · grid"],
    [true, true, "12×12″ boards · 0.5″ spine · wrap 24.5×12″ · grid"],
    [true, false, "12×12″ page · grid"],
  ])("cover %s, real %s", (cover, real, text) => {
    expect(spreadDetail(cover, 12, 12, 0.5, real, "grid")).toBe(text);
  });
});

describe("template strip", () => {
  it("puts the templates that hold the page's photos (and the current one) first", () => {
    const [fits, rest] = templateGroups(PAGE_TEMPLATES, 2, "single_full_bleed");
    expect(fits.every((t) => t.capacity === 2 || t.id === "single_full_bleed")).toBe(true);
    expect(fits.map((t) => t.capacity)).toEqual([...fits.map((t) => t.capacity)].sort());
    expect(rest.length + fits.length).toBe(PAGE_TEMPLATES.length);
    expect(rest.some((t) => t.capacity === 2)).toBe(false);
  });

  it("titles a template with its count and what it suits", () => {
    expect(templateTitle({ id: "x", label: "Pair", slots: ["a", "b"], capacity: 2 })).toBe(
      "Pair — 2 photos",
    );
    expect(
      templateTitle({ id: "x", label: "Solo", slots: ["a"], capacity: 1, best_for: "Portraits" }),
    ).toBe("Solo — 1 photo · Portraits");
  });
});

describe("frameAspectBadge", () => {
  it.each([
    ["free", 1.234, "Free · 1.23"],
    ["original", 1, "Original"],
    ["4:5", 0.8, "4:5"],
  ])("%s", (id, aspect, text) => expect(frameAspectBadge(id, aspect)).toBe(text));
});
