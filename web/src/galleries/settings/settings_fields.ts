// Small rules of the settings pane's fields: digit-only inputs and the photobook picks status.
import type { Moments } from "../../lib";
import { MAX_ALBUM_PHOTOS } from "./album_limits";

export const DEFAULT_PICK_LIMIT = 60;

export function digitsOnly(text: string, maxLength: number): string {
  return text.replace(/\D/g, "").slice(0, maxLength);
}

/** The selection limit to save: a whole number from 0; anything else means no limit. */
export function selectionLimitOf(text: string): number {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return 0;
  return Math.max(0, Math.round(value));
}

/** A pick limit the service takes, or null. */
export function pickLimitOf(text: string): number | null {
  const value = Math.round(Number(text));
  if (text.trim() === "" || !Number.isFinite(value)) return null;
  return value >= 1 && value <= MAX_ALBUM_PHOTOS ? value : null;
}

export interface MomentsRecord extends Moments {
  submitted_at?: string | null;
  client_has_email?: boolean;
  delivered_collection_count?: number;
}

const shortDate = (iso: string) =>
  new Date(iso).toLocaleDateString("en-US", { month: "short", day: "numeric" });

export function picksStatusLine(moments: MomentsRecord): string | null {
  if (moments.status === "submitted") return null;
  const picks = moments.pick_count ?? 0;
  if (picks > 0) return `Picking · ${picks} of ${moments.photo_limit}`;
  if (moments.invited_at)
    return `Emailed ${shortDate(moments.invited_at)}. Waiting for their picks.`;
  if (moments.client_has_email === false) {
    return "On. Your client has no email on file, so share the gallery link for them to pick.";
  }
  if ((moments.delivered_collection_count ?? 0) > 0)
    return "On. Your client can pick from the gallery.";
  return "On. We'll email your client when you publish.";
}

export function picksSubmittedLine(moments: MomentsRecord): string {
  const n = moments.photo_ids.length;
  const count = `${n} ${n === 1 ? "photo" : "photos"} picked`;
  return moments.submitted_at ? `${count} · ${shortDate(moments.submitted_at)}` : count;
}
