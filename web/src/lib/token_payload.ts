// Reading the payload of the service's access token (a JSON Web Token). The page trusts the
// service for the signature; it reads only the expiry and the names shown before /me answers.

export interface TokenPayload {
  exp?: unknown;
  name?: unknown;
  studio?: unknown;
  email?: unknown;
}

/** The token is renewed this long before its stated expiry, so no request carries a stale one. */
export const REFRESH_MARGIN_MS = 30_000;

function decodeBase64Url(segment: string): string {
  const base64 = segment.replace(/-/g, "+").replace(/_/g, "/");
  const padded = base64 + "=".repeat((4 - (base64.length % 4)) % 4);
  const binary = atob(padded);
  const bytes = Uint8Array.from(binary, (char) => char.charCodeAt(0));
  return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
}

/** The decoded payload object, or null when the token has none that parses. */
export function decodeTokenPayload(token: string): TokenPayload | null {
  const segment = token.split(".")[1];
  if (!segment) return null;
  try {
    const payload: unknown = JSON.parse(decodeBase64Url(segment));
    return payload !== null && typeof payload === "object" && !Array.isArray(payload)
      ? (payload as TokenPayload)
      : null;
  } catch {
    return null;
  }
}

/** True once the token is within the refresh margin of its expiry, or unreadable. */
export function isTokenExpired(token: string, now: number = Date.now()): boolean {
  const exp = decodeTokenPayload(token)?.exp;
  if (typeof exp !== "number" || !Number.isFinite(exp)) return true;
  return exp * 1000 < now + REFRESH_MARGIN_MS;
}

function nonBlank(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

/** `name`, else `studio`, else the mailbox part of `email`; null when none is usable. */
export function displayNameFromPayload(payload: TokenPayload | null): string | null {
  if (!payload) return null;
  const named = nonBlank(payload.name ?? payload.studio);
  if (named) return named;
  if (typeof payload.email === "string" && payload.email.includes("@")) {
    return nonBlank(payload.email.split("@")[0]);
  }
  return null;
}
