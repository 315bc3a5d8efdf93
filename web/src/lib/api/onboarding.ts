// The first-run set-up and the rate-card import.
import { postForm } from "./direct";
import { sendJson } from "./json";
import type { ServiceRecord } from "./records";
import type { AddOn, Service } from "./services";

export type RateCardExtraction = ServiceRecord;

export interface SavedRateCard {
  services: Service[];
  addOns: AddOn[];
  rentals: Service[];
  pricingRules: unknown[];
}

/** Reads a rate card out of one or more files (photos or PDFs). */
export async function extractRateCard(
  files: File | File[],
  signal?: AbortSignal,
): Promise<RateCardExtraction> {
  const list = Array.isArray(files) ? files : [files];
  if (list.length === 0) throw new Error("No file to upload");
  const form = new FormData();
  for (const file of list) form.append("file", file);
  return (await postForm("/extract/rate-card", form, signal)) as RateCardExtraction;
}

export interface KeptRateCard {
  services: unknown[];
  addOns: unknown[];
  operationPolicy?: unknown;
  currency?: string | null;
  resources?: unknown[];
  pricingRules?: unknown[];
}

/** Saves the extracted items the user kept. */
export function saveExtractedRateCard(kept: KeptRateCard): Promise<SavedRateCard> {
  return sendJson("POST", "/extract/save", {
    services: kept.services,
    addOns: kept.addOns,
    operationPolicy: kept.operationPolicy,
    currency: kept.currency,
    resources: kept.resources,
    pricingRules: kept.pricingRules,
  });
}

/** Finishes the first-run set-up; answers the updated account. */
export async function completeOnboarding(
  studioName: string,
  studioLocation: string,
): Promise<unknown> {
  const form = new FormData();
  form.append("studioName", studioName.trim());
  form.append("studioLocation", studioLocation.trim());
  return postForm("/onboarding/complete", form);
}
