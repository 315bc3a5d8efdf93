// The files a rate-card import accepts, the checks run on a choice of files, and the texts the
// import dialog shows about them.
import { formatDuration } from "../../bookings";
import type { RateCardRule } from "./pricing_rules";

export const RATE_CARD_ACCEPTED_TYPES = [
  "image/jpeg",
  "image/png",
  "image/webp",
  "image/gif",
  "application/pdf",
] as const;
export const RATE_CARD_MAX_FILES = 20;
export const RATE_CARD_MAX_FILE_BYTES = 20 * 1024 * 1024;
export const RATE_CARD_EXTENSIONS = ["jpg", "jpeg", "png", "webp", "gif", "pdf"] as const;

/** What the checks need of a file: a browser File or a chosen path's name and size. */
export interface RateCardFileInfo {
  name: string;
  type: string;
  size: number;
}

const extensionOf = (name: string) => {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
};

export const hasAcceptedExtension = (name: string) =>
  (RATE_CARD_EXTENSIONS as readonly string[]).includes(extensionOf(name));

export function isPdfFile(file: { name: string; type: string }): boolean {
  return file.type === "application/pdf" || extensionOf(file.name) === "pdf";
}

export function isAcceptedFile(file: { name: string; type: string }): boolean {
  return (
    (RATE_CARD_ACCEPTED_TYPES as readonly string[]).includes(file.type) ||
    hasAcceptedExtension(file.name)
  );
}

export function isImageFile(file: { name: string; type: string }): boolean {
  return (
    file.type.startsWith("image/") ||
    ["jpg", "jpeg", "png", "webp", "gif"].includes(extensionOf(file.name))
  );
}

/** The first failing check's text, or null when the files can be sent. */
export function validateRateCardFiles(files: readonly RateCardFileInfo[]): string | null {
  if (files.length === 0) return "Add at least one image or PDF.";
  if (files.length > RATE_CARD_MAX_FILES) {
    return `Maximum ${RATE_CARD_MAX_FILES} images per upload.`;
  }
  if (files.length > 1 && files.some(isPdfFile)) {
    return "Use one PDF, or multiple images — not both.";
  }
  for (const file of files) {
    if (!isAcceptedFile(file)) return "Use JPG, PNG, WebP, GIF, or a single PDF.";
    if (file.size > RATE_CARD_MAX_FILE_BYTES) {
      return `"${file.name}" is too large. Maximum size is 20 MB per file.`;
    }
  }
  return null;
}

/** The first 20 files; a PDF among several keeps only the first PDF. */
export function trimRateCardChoice<T extends RateCardFileInfo>(files: readonly T[]): T[] {
  const first = files.slice(0, RATE_CARD_MAX_FILES);
  const pdf = first.find(isPdfFile);
  return pdf && first.length > 1 ? [pdf] : first;
}

export function formatFileSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

/** A dropped or chosen path as a plain local path, its file name, and its type by extension. */
export function droppedFileIdentity(rawPath: string): { path: string; name: string; type: string } {
  let path = rawPath.replace(/^file:\/\//i, "");
  if (/^\/[A-Za-z]:/.test(path)) path = path.slice(1);
  const segments = path.split(/[/\\]/);
  const name = segments[segments.length - 1] || "rate-card";
  return { path, name, type: typeByExtension(name) };
}

/**
 * The type of a file named so. Unknown extensions answer "" rather than a guessed image type, so
 * a .heic file is refused by the checks instead of being sent labelled as a JPEG.
 */
export function typeByExtension(name: string): string {
  switch (extensionOf(name)) {
    case "pdf":
      return "application/pdf";
    case "png":
      return "image/png";
    case "webp":
      return "image/webp";
    case "gif":
      return "image/gif";
    case "jpg":
    case "jpeg":
      return "image/jpeg";
    default:
      return "";
  }
}

export function rateCardKindHint(documentType: string | null | undefined): string | null {
  if (documentType === "studio_rental") {
    return "This looks like a studio rental card — spaces become bookable per tier.";
  }
  if (documentType === "mixed")
    return "This card has both photography packages and studio rentals.";
  return null;
}

export interface ExtractedTier {
  label?: string | null;
  basePrice?: number | null;
  durationMinutes?: number | null;
  isAllDay?: boolean | null;
  includedHeadcount?: number | null;
  maxHeadcount?: number | null;
}

export function packageSummaryText(tier: ExtractedTier): string | null {
  const parts: string[] = [];
  if (tier.isAllDay) parts.push("Full day");
  else if (tier.durationMinutes) parts.push(formatDuration(tier.durationMinutes));
  const included = tier.includedHeadcount ?? null;
  const max = tier.maxHeadcount ?? null;
  if (included !== null && max !== null && included !== max) {
    parts.push(`${included} included, max ${max}`);
  } else if (included !== null) {
    parts.push(`up to ${included} ${included === 1 ? "person" : "people"}`);
  } else if (max !== null) {
    parts.push(`max ${max}`);
  }
  return parts.length > 0 ? parts.join(" · ") : null;
}

export interface ExtractedResource {
  name: string;
  kind?: string | null;
  description?: string | null;
  includes?: string[] | null;
  tiers?: ExtractedTier[] | null;
}

/** What the service read off a rate sheet. */
export interface RateCardExtraction {
  services?: {
    name: string;
    basePrice?: number | null;
    durationMinutes?: number | null;
    description?: string | null;
  }[];
  addOns?: { name: string; price?: number | null }[];
  resources?: ExtractedResource[];
  pricingRules?: RateCardRule[];
  documentType?: string | null;
  currency?: string | null;
  operationPolicy?: string | null;
}
