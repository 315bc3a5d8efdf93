// Sign-in: the provider start pages (which here sign in at once and hand back a "nobra:" link),
// the single-use code exchange, and the rotating single-use refresh tokens.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";

const REDIRECT_SCHEME = "nobra";

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function startPage(ctx: RouteContext): [number, unknown] | void {
  const { state, query, res } = ctx;
  if (query.get("redirect_scheme") !== REDIRECT_SCHEME) {
    return [400, { error: "Unsupported redirect scheme" }];
  }
  const user = state.signInUser();
  if (!user || typeof user._id !== "string") return [409, { error: "No user to sign in" }];
  let link: string;
  if (state.config.signInLinkKind === "tokens") {
    const pair = state.issueTokens(user._id);
    link = `${REDIRECT_SCHEME}://auth/callback?token=${encodeURIComponent(pair.token)}&refresh_token=${encodeURIComponent(pair.refresh_token)}`;
  } else {
    link = `${REDIRECT_SCHEME}://auth/callback?code=${encodeURIComponent(state.issueCode(user._id))}`;
  }
  const page = `<!doctype html><meta charset="utf-8"><title>Signed in</title><p><a href="${escapeHtml(link)}">Return to Nobra</a></p>`;
  res.writeHead(302, {
    Location: link,
    "Content-Type": "text/html; charset=utf-8",
    "Cache-Control": "no-store",
  });
  res.end(page);
}

function field(body: unknown, name: string): string | null {
  const value = (body as Record<string, unknown> | undefined)?.[name];
  return typeof value === "string" && value !== "" ? value : null;
}

function postAuthExchange({ state, body }: RouteContext): RouteAnswer {
  const code = field(body, "code");
  const userId = code ? state.redeemCode(code) : null;
  if (!userId) return [400, { error: "Invalid or expired code" }];
  return [200, state.issueTokens(userId)];
}

function postAuthRefresh({ state, body }: RouteContext): RouteAnswer {
  const token = field(body, "refresh_token");
  const pair = token ? state.refresh(token) : null;
  if (!pair) return [401, { error: "Invalid refresh token" }];
  return [200, pair];
}

export const authRoutes: RouteFamily = (router) => {
  router.get("/auth/google/start", startPage, { public: true });
  router.get("/auth/apple/start", startPage, { public: true });
  router.post("/auth/exchange", postAuthExchange, { public: true });
  router.post("/auth/refresh", postAuthRefresh, { public: true });
};
