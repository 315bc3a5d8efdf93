// The public studio page's address: the one the Preview opens and Copy hands out.
import { GALLERY_BASE } from "../../lib";

export function studioPageUrl(slug: string): string {
  return `${GALLERY_BASE}/studio/${encodeURIComponent(slug)}`;
}

/** The address as shown in the top bar, without its scheme. */
export const withoutScheme = (url: string) => url.replace(/^[a-z]+:\/\//i, "");

/** The line under the top bar for a live page that is not ready to share; null otherwise. */
export function liveWarning(
  live: boolean,
  hasHero: boolean,
  inquiryEnabled: boolean,
): string | null {
  if (!live) return null;
  if (!hasHero) return "Your page is live but has no hero photo — set one before sharing.";
  if (!inquiryEnabled) {
    return "Page is live without inquiries — turn on Get in Touch so clients can reach you.";
  }
  return null;
}
