// Share links of the rate card.
import { getJson, listField, send, sendJson } from "./json";
import { nonBlank, path } from "./query";
import type { ServiceRecord } from "./records";

export interface RateCardShare extends ServiceRecord {
  public_id: string;
  title?: string | null;
  share_url: string;
  prices_visible: boolean;
  published_at?: string | null;
  /** The included packages and space tiers, each with its name. */
  services?: unknown[];
  add_ons?: unknown[];
}

export async function listRateCardShares(): Promise<RateCardShare[]> {
  return listField<RateCardShare>(await getJson("/me/rate-card-shares"), "shares");
}

export interface RateCardShareInput {
  title?: string | null;
  serviceIds: string[];
  addOnIds: string[];
  pricesVisible: boolean;
}

export function createRateCardShare(input: RateCardShareInput): Promise<RateCardShare> {
  return sendJson("POST", "/me/rate-card-shares", {
    title: nonBlank(input.title),
    serviceIds: input.serviceIds,
    addOnIds: input.addOnIds,
    pricesVisible: input.pricesVisible,
  });
}

export async function updateRateCardShare(
  shareId: string,
  pricesVisible: boolean,
): Promise<RateCardShare> {
  return sendJson("PATCH", path`/me/rate-card-shares/${shareId}`, { pricesVisible });
}

export async function deleteRateCardShare(shareId: string): Promise<void> {
  return send("DELETE", path`/me/rate-card-shares/${shareId}`);
}
