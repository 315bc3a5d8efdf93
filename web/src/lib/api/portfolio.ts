// The studio's public page and the uploads of its photos, videos and logo.
import { getJson, sendJson } from "./json";
import type { ServiceRecord } from "./records";
import type { StoragePresign, UploadFileInfo } from "./uploads";

export interface PortfolioItem extends ServiceRecord {
  mediaType?: "image" | "video";
  storageKey?: string | null;
  streamUid?: string | null;
  streamStatus?: string | null;
  streamMp4Url?: string | null;
  streamMp4Ready?: boolean;
  posterStorageKey?: string | null;
  coverStartSeconds?: number | null;
  sortOrder?: number;
  scene?: string;
  caption?: string;
  isHero?: boolean;
  heroFocalX?: number;
  heroFocalY?: number;
  heroFocalScale?: number;
  isBand?: boolean;
  bandFocalX?: number;
  bandFocalY?: number;
  bandFocalScale?: number;
}

export interface Portfolio extends ServiceRecord {
  portfolioPhotos?: PortfolioItem[];
  bio?: string | null;
  tagline?: string | null;
  studioName?: string | null;
  location?: string | null;
  portfolioEnabled?: boolean;
  inquiryEnabled?: boolean;
  inquirySlug?: string | null;
  pageSections?: { key: string; visible: boolean }[];
  rateCardPricesVisible?: boolean;
  rateCardAddOnsVisible?: boolean;
  whiteLabelEnabled?: boolean;
  theme?: "light" | "dark";
  logoUrl?: string | null;
  deliveredBookingsCount?: number;
}

export interface PortfolioVideoUpload {
  stream_uid: string;
  upload_url: string;
  tus_threshold_bytes: number;
  mime_type: string;
}

export function getPortfolio(): Promise<Portfolio> {
  return getJson<Portfolio>("/me/portfolio");
}

/** Saves the changed fields (the editor's whole editable set, or one field like `logoUrl`). */
export function updatePortfolio(changes: Partial<Portfolio>): Promise<Portfolio> {
  return sendJson<Portfolio>("PUT", "/me/portfolio", changes);
}

/** A drafted About text; `bio` is absent or empty when none could be made. */
export function draftPortfolioBio(): Promise<{ bio?: string | null }> {
  return sendJson("POST", "/me/portfolio/draft-bio");
}

export function presignPortfolioUpload(
  fileName: string,
  contentType: string,
): Promise<StoragePresign> {
  return sendJson("POST", "/me/portfolio/presign", { fileName, contentType });
}

export function createPortfolioVideoDirectUpload(
  file: UploadFileInfo,
): Promise<PortfolioVideoUpload> {
  return sendJson("POST", "/me/portfolio/video/direct-upload", { file });
}

export function presignPortfolioLogo(contentType: string): Promise<StoragePresign> {
  return sendJson("POST", "/me/portfolio/logo/presign", { contentType });
}
