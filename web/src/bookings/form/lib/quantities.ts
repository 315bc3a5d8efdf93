// Chosen quantities of packages and add-ons turned into the request's quantity lists.
import type { AddOnQuantity, ServiceQuantity } from "../../lib";

/** Packages count whole times; a missing count is 1. Only counts above 1 are sent. */
export function serviceQuantitiesForRequest(
  chosenIds: string[],
  countsById: Record<string, number | undefined>,
): ServiceQuantity[] {
  return chosenIds.flatMap((serviceId) => {
    const quantity = Math.trunc(countsById[serviceId] ?? 1);
    return quantity > 1 ? [{ serviceId, quantity }] : [];
  });
}

/** Add-on quantities the user typed; fractions stay (extra hours). */
export function manualAddOnQuantities(
  chosenIds: string[],
  quantitiesById: Record<string, number | undefined>,
): AddOnQuantity[] {
  return chosenIds.flatMap((addOnId): AddOnQuantity[] => {
    const quantity = quantitiesById[addOnId] ?? 1;
    return quantity > 1 ? [{ addOnId, quantity, source: "manual" }] : [];
  });
}

/** Rule entries first; a manual entry of an add-on a rule already carries is dropped. */
export function mergeAddOnQuantities(
  ruleEntries: AddOnQuantity[],
  manualEntries: AddOnQuantity[],
): AddOnQuantity[] {
  const ruled = new Set(ruleEntries.map((entry) => entry.addOnId));
  return [...ruleEntries, ...manualEntries.filter((entry) => !ruled.has(entry.addOnId))];
}

/**
 * A quantity of 1 or less removes a manual entry (a rule entry stays at 1); an existing entry
 * keeps its source; otherwise a manual entry is appended.
 */
export function setAddOnQuantity(
  entries: AddOnQuantity[],
  addOnId: string,
  quantity: number,
): AddOnQuantity[] {
  const index = entries.findIndex((entry) => entry.addOnId === addOnId);
  const existing = index >= 0 ? entries[index] : null;
  if (quantity <= 1) {
    if (!existing || existing.source !== "rule") {
      return entries.filter((entry) => entry.addOnId !== addOnId);
    }
    return entries.map((entry, at) => (at === index ? { ...entry, quantity: 1 } : entry));
  }
  if (existing) {
    return entries.map((entry, at) => (at === index ? { ...entry, quantity } : entry));
  }
  return [...entries, { addOnId, quantity, source: "manual" }];
}

export function keepAddOnQuantities(
  entries: AddOnQuantity[],
  chosenIds: string[],
): AddOnQuantity[] {
  const chosen = new Set(chosenIds);
  return entries.filter((entry) => chosen.has(entry.addOnId));
}

/** Counts of chosen packages only; the same object when nothing was dropped. */
export function pruneServiceCounts(
  counts: Record<string, number>,
  chosenIds: string[],
): Record<string, number> {
  const chosen = new Set(chosenIds);
  const kept = Object.entries(counts).filter(([id]) => chosen.has(id));
  return kept.length === Object.keys(counts).length ? counts : Object.fromEntries(kept);
}
