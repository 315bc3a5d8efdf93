// The one error type of failed service calls, and the texts made from a failed answer.

export interface RejectedFile {
  name: string;
  error: string;
}

export interface ApiErrorBody {
  error?: unknown;
  message?: unknown;
  code?: unknown;
  emailHint?: unknown;
  rejected_files?: unknown;
  missing_analysis?: unknown;
  failed_analysis?: unknown;
  missing_photo_ids?: unknown;
  max?: unknown;
  selected?: unknown;
}

export class ApiError extends Error {
  readonly status: number;
  readonly code?: string;
  readonly emailHint?: string;
  readonly rejectedFiles?: RejectedFile[];

  constructor(
    message: string,
    status: number,
    details: { code?: string; emailHint?: string; rejectedFiles?: RejectedFile[] } = {},
  ) {
    super(message);
    this.name = "ApiError";
    this.status = status;
    this.code = details.code;
    this.emailHint = details.emailHint;
    this.rejectedFiles = details.rejectedFiles;
  }
}

export const SERVER_TIMEOUT_TEXT =
  "Server timed out while generating the album — analysis may still be running; try again in a minute";

const BODY_EXCERPT_LENGTH = 280;

function parseBody(text: string): ApiErrorBody | null {
  try {
    const value: unknown = JSON.parse(text);
    return value !== null && typeof value === "object" && !Array.isArray(value)
      ? (value as ApiErrorBody)
      : null;
  } catch {
    return null;
  }
}

function textOrUndefined(value: unknown): string | undefined {
  return typeof value === "string" ? value : undefined;
}

function genericMessage(status: number, trimmedBody: string): string {
  return trimmedBody === ""
    ? `API error ${status}`
    : `API error ${status}: ${trimmedBody.slice(0, BODY_EXCERPT_LENGTH)}`;
}

export function apiErrorFromResponse(status: number, bodyText: string): ApiError {
  const trimmed = bodyText.trim();
  if (trimmed === "") return new ApiError(`API error ${status}`, status);
  const body = parseBody(trimmed);
  const text = body ? (body.error ?? body.message) : undefined;
  if (body && text !== undefined && text !== null) {
    return new ApiError(String(text), status, {
      code: textOrUndefined(body.code),
      emailHint: textOrUndefined(body.emailHint),
      rejectedFiles: Array.isArray(body.rejected_files)
        ? (body.rejected_files as RejectedFile[])
        : undefined,
    });
  }
  return new ApiError(genericMessage(status, trimmed), status);
}

function nonEmptyList(value: unknown): unknown[] | null {
  return Array.isArray(value) && value.length > 0 ? value : null;
}

function nonBlankText(value: unknown): string | null {
  return typeof value === "string" && value.trim() !== "" ? value : null;
}

export function albumGenerationErrorMessage(status: number, bodyText: string): string {
  if (status === 502) {
    return "Album layout failed on the server — a fallback layout may have been used. Try generating again.";
  }
  const trimmed = bodyText.trim();
  const body = parseBody(trimmed);
  if (body) {
    const missing = nonEmptyList(body.missing_analysis);
    if (missing) {
      return `${missing.length} photo(s) still need analysis. Wait for analysis to finish or run Analyze again.`;
    }
    const failed = nonEmptyList(body.failed_analysis);
    if (failed) {
      return `Analysis failed for ${failed.length} photo(s). Retry with reanalyze enabled.`;
    }
    const invalid = nonEmptyList(body.missing_photo_ids);
    if (invalid) {
      return `${invalid.length} selected photo(s) are invalid or missing. Refresh the photo picker.`;
    }
    if (body.code === "TOO_MANY_PHOTOS") {
      const max = typeof body.max === "number" ? body.max : 200;
      return typeof body.selected === "number"
        ? `Album generation supports up to ${max} photos — you selected ${body.selected}. Deselect some photos and try again.`
        : `Album generation supports up to ${max} photos. Deselect some photos and try again.`;
    }
    const text = nonBlankText(body.message) ?? nonBlankText(body.error);
    if (text) return text;
  }
  return genericMessage(status, trimmed);
}

export function isAlbumApiPath(path: string): boolean {
  return path.includes("/album/") || path.includes("/albums/") || path.startsWith("/albums");
}

/** The message of a failed answer to a request made outside apiFetch. */
export function errorTextFromBody(status: number, bodyText: string): string {
  try {
    const body: unknown = JSON.parse(bodyText);
    const record = (body ?? {}) as Record<string, unknown>;
    const text = record.message ?? record.error;
    return typeof text === "string" ? text : bodyText;
  } catch {
    return bodyText === "" ? `Request failed (${status})` : bodyText;
  }
}

export async function responseErrorText(response: Response): Promise<string> {
  const text = await response.text().catch(() => "");
  return errorTextFromBody(response.status, text);
}
