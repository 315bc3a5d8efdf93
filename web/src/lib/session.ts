// The signed-in session: its token pair (kept by the system's secret service, never in the clear
// store file), the bearer token to use now with one shared refresh, and starting a sign-in.
import { API_BASE } from "./config";
import { opener, secrets } from "./native";
import { markSignInPending } from "./sign_in_request";
import { decodeTokenPayload, displayNameFromPayload, isTokenExpired } from "./token_payload";
import { log } from "./log";

export interface AuthTokens {
  token: string;
  refreshToken: string;
}

export const AUTH_TOKENS_KEY = "auth_tokens";
export const SESSION_EXPIRED_EVENT = "auth:session-expired";
export const AUTH_REDIRECT_SCHEME = "nobra";

/** A refresh the service did not answer usably; `keepsSession` when it may work on a later try. */
export class RefreshError extends Error {
  constructor(
    message: string,
    readonly keepsSession: boolean,
  ) {
    super(message);
    this.name = "RefreshError";
  }
}

function readTokenPair(value: unknown): AuthTokens | null {
  if (value === null || typeof value !== "object") return null;
  const { token, refreshToken } = value as Record<string, unknown>;
  return typeof token === "string" && typeof refreshToken === "string"
    ? { token, refreshToken }
    : null;
}

export async function loadAuthTokens(): Promise<AuthTokens | null> {
  const text = await secrets.get(AUTH_TOKENS_KEY);
  if (!text) return null;
  try {
    return readTokenPair(JSON.parse(text));
  } catch {
    return null;
  }
}

export async function saveAuthTokens(tokens: AuthTokens): Promise<void> {
  const pair: AuthTokens = { token: tokens.token, refreshToken: tokens.refreshToken };
  await secrets.set(AUTH_TOKENS_KEY, JSON.stringify(pair));
}

/** The sign-out primitive. */
export async function clearAuthTokens(): Promise<void> {
  await secrets.delete(AUTH_TOKENS_KEY);
}

export function dispatchSessionExpired(): void {
  window.dispatchEvent(new CustomEvent(SESSION_EXPIRED_EVENT));
}

/**
 * Ends the session after the service refused `sentToken`, unless the stored pair has changed
 * since the request was sent (a refresh in between): that session is newer and stays.
 */
export async function endSessionIfCurrent(sentToken: string): Promise<void> {
  const stored = await loadAuthTokens();
  if (!stored || stored.token !== sentToken) return;
  await clearAuthTokens();
  dispatchSessionExpired();
}

function tokenPairFromAnswer(body: unknown): AuthTokens {
  const record = (body ?? {}) as Record<string, unknown>;
  const pair = readTokenPair({ token: record.token, refreshToken: record.refresh_token });
  if (!pair) throw new RefreshError("Refresh failed", false);
  return pair;
}

async function postJson(path: string, body: unknown): Promise<Response> {
  return fetch(`${API_BASE}${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}

/**
 * Trades the refresh token for a new pair. A network failure is thrown as it is and a 5xx as a
 * RefreshError that keeps the session; any other refusal is a RefreshError that ends it.
 */
export async function refreshAuthTokens(refreshToken: string): Promise<AuthTokens> {
  const response = await postJson("/auth/refresh", { refresh_token: refreshToken });
  if (!response.ok) {
    log.warn("session", `token refresh answered ${response.status}`);
    throw new RefreshError("Refresh failed", response.status >= 500);
  }
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    throw new RefreshError("Refresh failed", false);
  }
  return tokenPairFromAnswer(body);
}

export async function exchangeAuthCode(code: string): Promise<AuthTokens> {
  const response = await postJson("/auth/exchange", { code });
  if (!response.ok) {
    const text = await response.text().catch(() => "");
    throw new Error(`Code exchange failed: ${response.status} ${text}`);
  }
  const body: unknown = await response.json();
  const record = (body ?? {}) as Record<string, unknown>;
  const pair = readTokenPair({ token: record.token, refreshToken: record.refresh_token });
  if (!pair) throw new Error("Code exchange failed: the answer held no session");
  return pair;
}

function endsSession(error: unknown): boolean {
  return error instanceof RefreshError && !error.keepsSession;
}

/**
 * The refresh behind getAccessToken. Null when signed out or when the service refused the
 * refresh (the session then ends); a network failure or 5xx keeps the session and is thrown.
 */
export async function refreshAccessToken(): Promise<string | null> {
  const tokens = await loadAuthTokens();
  if (!tokens) return null;
  if (!isTokenExpired(tokens.token)) return tokens.token;
  let next: AuthTokens;
  try {
    next = await refreshAuthTokens(tokens.refreshToken);
  } catch (error) {
    if (!endsSession(error)) throw error;
    // Another window may have spent the same single-use refresh token a moment ago.
    const current = await loadAuthTokens();
    if (current && current.refreshToken !== tokens.refreshToken) {
      return isTokenExpired(current.token) ? refreshAccessToken() : current.token;
    }
    if (!current) return null; // already ended by whoever removed it
    await clearAuthTokens();
    dispatchSessionExpired();
    return null;
  }
  await saveAuthTokens(next);
  return next.token;
}

let pendingRefresh: Promise<string | null> | null = null;

/** The bearer token to use now, or null when signed out; callers share one refresh. */
export async function getAccessToken(): Promise<string | null> {
  const tokens = await loadAuthTokens();
  if (!tokens) return null;
  if (!isTokenExpired(tokens.token)) return tokens.token;
  pendingRefresh ??= refreshAccessToken().finally(() => {
    pendingRefresh = null;
  });
  return pendingRefresh;
}

/** A display name from the current token, or null. */
export async function tokenDisplayName(): Promise<string | null> {
  try {
    const token = await getAccessToken();
    return token ? displayNameFromPayload(decodeTokenPayload(token)) : null;
  } catch {
    return null;
  }
}

/** The address that starts the provider's sign-in in the browser. */
export function signInStartUrl(provider: "google" | "apple"): string {
  return `${API_BASE}/auth/${provider}/start?redirect_scheme=${encodeURIComponent(AUTH_REDIRECT_SCHEME)}`;
}

export async function startGoogleSignIn(): Promise<void> {
  await markSignInPending();
  await opener.openUrl(signInStartUrl("google"));
}

export async function startAppleSignIn(): Promise<void> {
  await markSignInPending();
  await opener.openUrl(signInStartUrl("apple"));
}
