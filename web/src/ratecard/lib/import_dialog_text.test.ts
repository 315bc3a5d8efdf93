import { describe, expect, it } from "vitest";
import type { SavedCounts } from "./catalog";
import { importDialogText, isRentalCard, type ImportDialogFacts } from "./import_dialog_text";

const NONE: SavedCounts = { services: 0, addOns: 0, rentals: 0, pricingRules: 0 };
const facts = (extra: Partial<ImportDialogFacts> = {}): ImportDialogFacts => ({
  hasExistingItems: false,
  counts: NONE,
  ...extra,
});

describe("the rate card import dialog's words", () => {
  it.each([
    ["upload", "Upload your rate card or services", 25],
    ["processing", "Reading your rate card", 50],
    ["review", "Review extracted pricing", 75],
    ["done", "Added to your rate card", 100],
  ] as const)("titles the %s step and fills the bar to %i%%", (step, title, progress) => {
    expect(importDialogText(step, facts())).toMatchObject({ title, progress });
  });

  it.each<[string, Parameters<typeof importDialogText>[0], Partial<ImportDialogFacts>, string]>([
    [
      "a first upload",
      "upload",
      {},
      "Drop in a photo or PDF of your pricing sheet. We’ll extract packages, spaces, extras, and pricing rules.",
    ],
    [
      "an upload onto a filled card",
      "upload",
      { hasExistingItems: true },
      "We’ll extract packages, spaces, extras, and pricing rules, then append anything new. Exact duplicates are skipped.",
    ],
    ["the reading", "processing", {}, "This usually takes a few seconds."],
    ["a review of a plain card", "review", {}, "Uncheck anything you don’t want before saving."],
    [
      "a review onto a filled card",
      "review",
      { hasExistingItems: true },
      "Uncheck anything you don’t want. New items append to your existing rate card.",
    ],
    [
      "a review of a rental card in a currency",
      "review",
      { documentType: "studio_rental", currency: "EUR", hasExistingItems: true },
      "This looks like a studio rental card — spaces become bookable per tier. Prices on this card: EUR.",
    ],
    [
      "a review naming only the currency",
      "review",
      { currency: "NGN" },
      "Prices on this card: NGN.",
    ],
    [
      "a save that added nothing",
      "done",
      { documentType: "mixed" },
      "Nothing new to add — those items were already on your rate card.",
    ],
    [
      "a save of packages",
      "done",
      { counts: { ...NONE, pricingRules: 1 } },
      "Your invoices and studio page can use the updated packages.",
    ],
    [
      "a save of a mixed card",
      "done",
      { documentType: "mixed", counts: { ...NONE, services: 2 } },
      "Spaces are bookable per tier; invoices, Money, and your studio page can use them now.",
    ],
  ])("says under %s: %s", (_, step, given, subtitle) => {
    expect(importDialogText(step, facts(given)).subtitle).toBe(subtitle);
  });

  it.each([
    ["studio_rental", true],
    ["mixed", true],
    ["photography", false],
    [null, false],
  ])("counts %s as a rental card: %s", (type, rental) => {
    expect(isRentalCard(type)).toBe(rental);
  });
});
