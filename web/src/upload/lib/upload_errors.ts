// Classes of upload failures, told apart by the codes the shell answers.
import { nativeErrorCode } from "../../lib";

/**
 * What a failed upload call says went wrong: the shell's codes, plus "url_refused" when the
 * storage refused the signed address itself (a freshly signed one may succeed) and
 * "http_status" for any other refusal.
 */
export type UploadFailureCode = string;

/** A failed upload result, thrown with the code the shell gave it. */
export class UploadFailure extends Error {
  readonly code: UploadFailureCode | null;

  constructor(message: string, code: UploadFailureCode | null | undefined) {
    super(message);
    this.name = "UploadFailure";
    this.code = code ?? null;
  }
}

/** The text of anything thrown. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

/** The code of anything thrown: an upload result's, the shell's, or null. */
export function failureCode(error: unknown): UploadFailureCode | null {
  if (error instanceof UploadFailure) return error.code;
  return nativeErrorCode(error);
}

/** The storage refused the signed address itself; a fresh one may succeed. */
export function refusesAddress(failure: unknown): boolean {
  return failureCode(failure) === "url_refused";
}

/** The service's text when the upload session a URL belonged to is gone. */
export function isUploadSessionGoneError(text: string): boolean {
  const t = text.toLowerCase();
  return [
    "file not found in upload session",
    "upload session not found",
    "invalid upload session",
    "upload session expired",
  ].some((needle) => t.includes(needle));
}
