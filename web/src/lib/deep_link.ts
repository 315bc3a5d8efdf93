// Reading the "nobra:" links the shell hands over: a finished sign-in or a team invitation.
import type { AuthTokens } from "./session";

export type AuthDeepLink =
  | { type: "tokens"; tokens: AuthTokens }
  | { type: "code"; code: string }
  | { type: "invite"; token: string };

export function parseAuthDeepLink(text: string): AuthDeepLink | null {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  const query = url.searchParams;
  const token = query.get("token");
  const refreshToken = query.get("refresh_token");
  // A link carrying both tokens is a sign-in whatever its host.
  if (token && refreshToken) return { type: "tokens", tokens: { token, refreshToken } };
  const code = query.get("code");
  if (code) return { type: "code", code };
  const isInvite = url.host === "invite" || url.pathname.replace(/\//g, "") === "invite";
  if (isInvite && token) return { type: "invite", token };
  return null;
}

/** The first link of a deep-link payload (one link or a list), if any. */
export function firstDeepLink(payload: unknown): string | null {
  const first: unknown = Array.isArray(payload) ? payload[0] : payload;
  return typeof first === "string" && first !== "" ? first : null;
}
