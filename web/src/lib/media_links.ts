// Storage keys to image addresses, and the public gallery links shared with clients.
import { GALLERY_BASE, IMAGE_CDN_BASE, config } from "./config";

/** Null for an empty value; an http(s) URL unchanged; a storage key on the image network. */
export function resolveMediaUrl(value: string | null | undefined): string | null {
  if (!value) return null;
  if (value.startsWith("http://") || value.startsWith("https://")) return value;
  return `${IMAGE_CDN_BASE}/${value.startsWith("/") ? value.slice(1) : value}`;
}

/** The URL with `v` set to the version, so a replaced image is not served from a cache. */
export function withVersionParam(url: string, version: string | number): string {
  const separator = url.includes("?") ? "&" : "?";
  return `${url}${separator}v=${encodeURIComponent(String(version))}`;
}

export function galleryBaseUrl(): string {
  return GALLERY_BASE;
}

export function galleryShareUrl(bookingId: string, eventId?: string | null): string {
  const booking = `${GALLERY_BASE}/b/${encodeURIComponent(bookingId)}`;
  return eventId ? `${booking}/events/${encodeURIComponent(eventId)}` : booking;
}

export function eventGalleryUrl(bookingId: string, eventId: string): string {
  return galleryShareUrl(bookingId, eventId);
}

export function extraDeliverablesShareUrl(bookingId: string, eventId?: string | null): string {
  return `${galleryShareUrl(bookingId, eventId)}?mode=extra`;
}

const LEGACY_SHARE_PATH = /^\/share\/gallery\/([^/]+)\/([^/]+)\/?$/;

function safeDecode(part: string): string {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

/** Rewrites a share link of an earlier version to the current public gallery site. */
export function normalizeShareLink(link: string): string {
  const trimmed = link.trim();
  if (trimmed === "") return link;
  let url: URL;
  try {
    url = new URL(trimmed);
  } catch {
    return trimmed;
  }
  const share = LEGACY_SHARE_PATH.exec(url.pathname);
  if (share) return eventGalleryUrl(safeDecode(share[1]), safeDecode(share[2]));
  const host = url.hostname.toLowerCase().replace(/^www\./, "");
  if (host === config.legacyWebHost.toLowerCase()) {
    return `${GALLERY_BASE}${url.pathname}${url.search}${url.hash}`;
  }
  return trimmed;
}
