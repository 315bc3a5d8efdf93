// The studio's public page and the uploads of its photos, videos and logo.
import { getJson, sendJson } from "./json";
import type { Portfolio, PortfolioVideoUpload, StoragePresign, UploadFileInfo } from "./records";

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
