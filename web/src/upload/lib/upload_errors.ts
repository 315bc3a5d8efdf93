// Classes of upload failures, told apart by their text.

/** The text of anything thrown: a native rejection is a plain string. */
export function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

export function isExpiredUrlError(text: string): boolean {
  const t = text.toLowerCase();
  return (
    [
      "expiredrequest",
      "request has expired",
      "expiredtoken",
      "signature expired",
      "token expired",
    ].some((needle) => t.includes(needle)) ||
    (t.includes("accessdenied") && t.includes("expir")) ||
    (t.includes("403") && t.includes("expir"))
  );
}

export function isPresignedUrlError(text: string): boolean {
  const t = text.toLowerCase();
  return (
    t.includes("signaturedoesnotmatch") ||
    t.includes("authorizationqueryparameterserror") ||
    isExpiredUrlError(text)
  );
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
