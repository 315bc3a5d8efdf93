import { describe, expect, it } from "vitest";
import type { AddOn, Service } from "../../lib";
import {
  filterCatalog,
  groupRentalsByResource,
  importSavedToast,
  rateCardCounts,
  rateCardTierProgress,
  rentalResourceName,
  servicePriceLabel,
  spaceKindLabel,
  tierTitle,
} from "./catalog";

const tier = (name: string, extra: Partial<Service> = {}): Service => ({
  _id: name,
  name,
  basePrice: 100,
  kind: "rental",
  ...extra,
});
const pkg = (name: string, extra: Partial<Service> = {}): Service => ({
  _id: name,
  name,
  basePrice: 300,
  ...extra,
});
const addOn = (name: string): AddOn => ({ _id: name, name, price: 50 });

describe("space groups", () => {
  it.each([
    ["the head of the name", tier("Studio A · 2 hours"), "Studio A"],
    ["the resource name, trimmed", tier("Half day", { resourceName: "  Cyc Wall " }), "Cyc Wall"],
    ["the name when the separator leads", tier(" · 2 hours"), " · 2 hours"],
    ["the name without a separator", tier("Loft"), "Loft"],
  ])("a tier's resource is %s", (_, service, expected) => {
    expect(rentalResourceName(service)).toBe(expected);
  });

  it("gathers tiers of one resource in any case, keeps list order and sorts the groups", () => {
    const groups = groupRentalsByResource([
      tier("Studio B · 1 hour", { resourceKind: "room" }),
      tier("Studio A · 2 hours", { resourceKind: "set" }),
      tier("studio a · 4 hours"),
    ]);
    expect(groups.map((g) => [g.resourceName, g.resourceKind, g.tiers.map(tierTitle)])).toEqual([
      ["Studio A", "set", ["2 hours", "4 hours"]],
      ["Studio B", "room", ["1 hour"]],
    ]);
  });

  it("titles a tier by its label before its name", () => {
    expect(tierTitle(tier("Studio A · 2 hours", { tierLabel: " Morning " }))).toBe("Morning");
  });

  it.each([
    ["cyclorama", "Cyc wall"],
    ["full_space", "Full space"],
    ["garage", "Space"],
    [null, "Space"],
  ])("kind %s reads %s", (kind, label) => {
    expect(spaceKindLabel(kind)).toBe(label);
  });
});

describe("counts and progress", () => {
  it("leaves inactive packages out of every count", () => {
    const counts = rateCardCounts(
      [pkg("Wedding"), pkg("Old", { isActive: false }), tier("Studio A · 2 hours")],
      [addOn("Album")],
      [{ type: "tax", text: "VAT 20%" }],
    );
    expect(counts).toEqual({ shoots: 1, spaces: 1, extras: 1, rules: 1, total: 4 });
  });

  it.each([
    [0, "seed", 0, "starter"],
    [3, "seed", 0.75, "starter"],
    [4, "starter", 0, "full"],
    [15, "full", 0.5, "legend"],
    [20, "legend", 1, null],
    [25, "legend", 1, null],
  ])("%i items: level %s, progress %f, next %s", (total, id, progress, next) => {
    const result = rateCardTierProgress(total);
    expect(result.tier.id).toBe(id);
    expect(result.progress).toBeCloseTo(progress);
    expect(result.next?.id ?? null).toBe(next);
  });
});

describe("servicePriceLabel", () => {
  it.each([
    [pkg("A", { basePrice: 1200, isAllDay: true, durationMinutes: 60 }), "$1,200 · All day"],
    [pkg("B", { basePrice: 450, durationMinutes: 90 }), "$450 · 1hr 30mins"],
    [pkg("C", { basePrice: 450 }), "$450"],
  ])("%#", (service, label) => {
    expect(servicePriceLabel(service, "USD")).toBe(label);
  });
});

describe("filterCatalog", () => {
  const services = [
    pkg("Wedding day", { description: "Ceremony and party" }),
    pkg("Portrait"),
    tier("Half day", { resourceName: "Cyc Wall" }),
    tier("Full day", { resourceName: "Cyc Wall" }),
    tier("Loft · Morning"),
    tier("Loft · Evening"),
  ];
  const addOns = [addOn("Album"), addOn("Second shooter")];
  const rules = [
    { type: "extra_person", text: "Extra guests", appliesTo: ["Loft"] },
    { type: "deposit", text: "30% to book" },
  ];

  it("matches everything on an empty query", () => {
    const view = filterCatalog(services, addOns, rules, "  ");
    expect([
      view.packages.length,
      view.groups.length,
      view.addOns.length,
      view.rules.length,
    ]).toEqual([2, 2, 2, 2]);
  });

  it("keeps a whole group whose resource matches", () => {
    const view = filterCatalog(services, addOns, rules, "CYC");
    expect(view.groups.map((g) => g.tiers.length)).toEqual([2]);
    expect(view.packages).toEqual([]);
  });

  it("keeps only the matching tiers of a group otherwise", () => {
    const view = filterCatalog(services, addOns, rules, "evening");
    expect(view.groups.map((g) => g.tiers.map((t) => t.name))).toEqual([["Loft · Evening"]]);
  });

  it("finds packages by description and rules by the names they apply to and type label", () => {
    expect(filterCatalog(services, addOns, rules, "party").packages.map((p) => p.name)).toEqual([
      "Wedding day",
    ]);
    expect(filterCatalog(services, addOns, rules, "loft").rules).toHaveLength(1);
    expect(filterCatalog(services, addOns, rules, "Deposit").rules).toHaveLength(1);
  });

  it("shows only the chip's section", () => {
    const view = filterCatalog(services, addOns, rules, "", "extras");
    expect([
      view.packages.length,
      view.groups.length,
      view.addOns.length,
      view.rules.length,
    ]).toEqual([0, 0, 2, 0]);
  });
});

describe("importSavedToast", () => {
  it.each([
    [
      { services: 0, addOns: 0, rentals: 0, pricingRules: 0 },
      "Nothing new — those items were already on your rate card",
    ],
    [
      { services: 1, addOns: 2, rentals: 3, pricingRules: 1 },
      "Added 3 space tiers, 1 package, 2 extras, 1 rule",
    ],
    [{ services: 2, addOns: 0, rentals: 1, pricingRules: 0 }, "Added 1 space tier, 2 packages"],
  ])("%o", (counts, text) => {
    expect(importSavedToast(counts)).toBe(text);
  });
});
