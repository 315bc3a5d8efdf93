// The public booking page read: a plain request to the gallery site, without a token.
import { GALLERY_BASE } from "./config";

/** The booking as its client sees it on the public gallery site, or null. */
export async function fetchPublicBooking(bookingId: string): Promise<unknown> {
  try {
    const response = await fetch(`${GALLERY_BASE}/b/${encodeURIComponent(bookingId)}`);
    if (!response.ok) return null;
    const body = (await response.json()) as Record<string, unknown> | null;
    return body?.booking ?? null;
  } catch {
    return null;
  }
}
