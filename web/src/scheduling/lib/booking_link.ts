// The studio's public booking page. Copy and Preview use the very same address.
export function bookingLink(galleryBase: string, slug: string): string {
  return `${galleryBase.replace(/\/+$/, "")}/studio/${encodeURIComponent(slug)}/book`;
}

/** The link as shown: without its scheme. */
export const bookingLinkLabel = (link: string) => link.replace(/^[a-z]+:\/\//i, "");
