// The public studio page's address: the one the Preview opens and Copy hands out.
import { GALLERY_BASE } from "../../lib";

export function studioPageUrl(slug: string): string {
  return `${GALLERY_BASE}/studio/${encodeURIComponent(slug)}`;
}

/** The address as shown in the top bar, without its scheme. */
export const withoutScheme = (url: string) => url.replace(/^[a-z]+:\/\//i, "");
