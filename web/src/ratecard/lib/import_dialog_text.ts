// What the rate card import dialog says at each step: its title, the line under it and how far
// the progress bar stands. The line depends on whether the card already holds items, what kind
// of card was read and whether anything new was saved.
import type { SavedCounts } from "./catalog";
import { rateCardKindHint } from "./import_files";

export type ImportStep = "upload" | "processing" | "review" | "done";

export interface ImportDialogFacts {
  /** The rate card already holds a package or an extra. */
  hasExistingItems: boolean;
  /** The kind of document the reading found, once there is one. */
  documentType?: string | null;
  currency?: string | null;
  counts: SavedCounts;
}

const PROGRESS: Record<ImportStep, number> = { upload: 25, processing: 50, review: 75, done: 100 };
const TITLES: Record<ImportStep, string> = {
  upload: "Upload your rate card or services",
  processing: "Reading your rate card",
  review: "Review extracted pricing",
  done: "Added to your rate card",
};

/** The card sells studio space, alone or beside packages. */
export function isRentalCard(documentType: string | null | undefined): boolean {
  return documentType === "studio_rental" || documentType === "mixed";
}

function subtitle(step: ImportStep, facts: ImportDialogFacts): string {
  switch (step) {
    case "upload":
      return facts.hasExistingItems
        ? "We’ll extract packages, spaces, extras, and pricing rules, then append anything new. Exact duplicates are skipped."
        : "Drop in a photo or PDF of your pricing sheet. We’ll extract packages, spaces, extras, and pricing rules.";
    case "processing":
      return "This usually takes a few seconds.";
    case "review": {
      const hint = [
        rateCardKindHint(facts.documentType),
        facts.currency ? `Prices on this card: ${facts.currency}.` : null,
      ]
        .filter(Boolean)
        .join(" ");
      if (hint) return hint;
      return facts.hasExistingItems
        ? "Uncheck anything you don’t want. New items append to your existing rate card."
        : "Uncheck anything you don’t want before saving.";
    }
    case "done": {
      const { services, addOns, rentals, pricingRules } = facts.counts;
      if (services + addOns + rentals + pricingRules === 0)
        return "Nothing new to add — those items were already on your rate card.";
      return isRentalCard(facts.documentType)
        ? "Spaces are bookable per tier; invoices, Money, and your studio page can use them now."
        : "Your invoices and studio page can use the updated packages.";
    }
  }
}

export function importDialogText(step: ImportStep, facts: ImportDialogFacts) {
  return { title: TITLES[step], subtitle: subtitle(step, facts), progress: PROGRESS[step] };
}
