// The REST client: every request to the studio service goes through apiFetch, which adds the
// bearer token and platform headers and turns a failed answer into one error.
import {
  ApiError,
  SERVER_TIMEOUT_TEXT,
  albumGenerationErrorMessage,
  apiErrorFromResponse,
  isAlbumApiPath,
} from "./api_error";
import { API_BASE } from "./config";
import { APP_PLATFORM_HEADER, getAppVersion } from "./platform";
import { endSessionIfCurrent, getAccessToken } from "./session";

export const DEFAULT_TIMEOUT_MS = 600_000;
export const REQUEST_TIMED_OUT_TEXT = "Request timed out — try again or use fewer photos";
export const CONNECTION_LOST_TEXT =
  "Connection lost while generating — the server may still be working. Wait a minute and try again.";

/** The bearer token, or the "Not authenticated" failure before any request is made. */
export async function requireAccessToken(): Promise<string> {
  const token = await getAccessToken();
  if (!token) throw new Error("Not authenticated");
  return token;
}

export async function apiFetch(path: string, options: RequestInit = {}): Promise<Response> {
  const token = await requireAccessToken();
  const version = await getAppVersion();
  const headers = new Headers({
    "Content-Type": "application/json",
    Authorization: `Bearer ${token}`,
    "X-App-Platform": APP_PLATFORM_HEADER,
  });
  if (version) headers.set("X-App-Version", version);
  new Headers(options.headers).forEach((value, name) => headers.set(name, value));

  const response = await fetch(`${API_BASE}${path}`, { cache: "no-store", ...options, headers });
  if (response.ok) return response;

  const text = await response.text().catch(() => "");
  if (response.status === 401) await endSessionIfCurrent(token);
  if (response.status === 504 || response.status === 408) throw new Error(SERVER_TIMEOUT_TEXT);
  const error = apiErrorFromResponse(response.status, text);
  if (!isAlbumApiPath(path)) throw error;
  throw new ApiError(albumGenerationErrorMessage(response.status, text), response.status, {
    code: error.code,
    emailHint: error.emailHint,
    rejectedFiles: error.rejectedFiles,
  });
}

function abortError(): DOMException {
  return new DOMException("The operation was aborted.", "AbortError");
}

function isNetworkFailure(error: unknown): boolean {
  if (error instanceof TypeError) return true;
  const message = error instanceof Error ? error.message : String(error);
  return message.toLowerCase().includes("failed to fetch");
}

/** apiFetch with a time-out that is joined with the caller's own cancel signal. */
export async function apiFetchWithTimeout(
  path: string,
  options: RequestInit = {},
  timeoutMs: number = DEFAULT_TIMEOUT_MS,
): Promise<Response> {
  const callerSignal = options.signal ?? undefined;
  if (callerSignal?.aborted) throw abortError();
  const timer = new AbortController();
  let timedOut = false;
  const handle = setTimeout(() => {
    timedOut = true;
    timer.abort();
  }, timeoutMs);
  try {
    const signal = callerSignal ? AbortSignal.any([callerSignal, timer.signal]) : timer.signal;
    return await apiFetch(path, { ...options, signal });
  } catch (error) {
    if (callerSignal?.aborted) throw error;
    if (timedOut) throw new Error(REQUEST_TIMED_OUT_TEXT);
    if (isAlbumApiPath(path) && isNetworkFailure(error)) throw new Error(CONNECTION_LOST_TEXT);
    throw error;
  } finally {
    clearTimeout(handle);
  }
}
