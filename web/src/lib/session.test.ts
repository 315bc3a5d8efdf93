import { installFakeShell, type FakeShell } from "./native/testing";
import {
  AUTH_TOKENS_KEY,
  SESSION_EXPIRED_EVENT,
  endSessionIfCurrent,
  exchangeAuthCode,
  getAccessToken,
  loadAuthTokens,
  saveAuthTokens,
  startGoogleSignIn,
  tokenDisplayName,
} from "./session";
import {
  installFakeFetch,
  jsonResponse,
  textResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "./testing/fake_fetch";

describe("session tokens", () => {
  let shell: FakeShell;
  let service: FakeFetch;
  let expired: number;
  const onExpired = () => expired++;

  beforeEach(() => {
    shell = installFakeShell();
    service = installFakeFetch();
    expired = 0;
    window.addEventListener(SESSION_EXPIRED_EVENT, onExpired);
  });
  afterEach(() => {
    window.removeEventListener(SESSION_EXPIRED_EVENT, onExpired);
    vi.unstubAllGlobals();
    shell.restore();
  });

  const fresh = tokenExpiringIn(3600, { name: "Fresh" });

  it("keeps the pair with the secret service, not in the store file", async () => {
    await saveAuthTokens({ token: "A.b.c", refreshToken: "R1" });
    expect(JSON.parse(shell.secrets.get(AUTH_TOKENS_KEY)!)).toEqual({
      token: "A.b.c",
      refreshToken: "R1",
    });
    expect(shell.stores.get("nobra-data.json")?.has(AUTH_TOKENS_KEY) ?? false).toBe(false);
    expect(await loadAuthTokens()).toEqual({ token: "A.b.c", refreshToken: "R1" });
  });

  it.each([["not json"], ['{"token":1}'], ["null"]])("reads %j as signed out", async (text) => {
    shell.secrets.set(AUTH_TOKENS_KEY, text);
    expect(await loadAuthTokens()).toBeNull();
    expect(await getAccessToken()).toBeNull();
  });

  it("returns a fresh token without asking the service", async () => {
    await saveAuthTokens({ token: fresh, refreshToken: "R1" });
    expect(await getAccessToken()).toBe(fresh);
    expect(service.requests).toHaveLength(0);
  });

  it("makes one refresh for five concurrent callers, who all get the new token", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(-60), refreshToken: "R1" });
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    service.on("POST", "/auth/refresh", async (request) => {
      await gate;
      expect(request.body).toEqual({ refresh_token: "R1" });
      expect(request.headers.get("Authorization")).toBeNull();
      expect(request.headers.get("X-App-Platform")).toBeNull();
      return jsonResponse(200, { token: fresh, refresh_token: "R2" });
    });
    const calls = Array.from({ length: 5 }, () => getAccessToken());
    await new Promise((resolve) => setTimeout(resolve, 10));
    release();
    expect(await Promise.all(calls)).toEqual(Array(5).fill(fresh));
    expect(service.count("POST", "/auth/refresh")).toBe(1);
    expect(await loadAuthTokens()).toEqual({ token: fresh, refreshToken: "R2" });
  });

  it("refreshes 30 s before expiry", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(20), refreshToken: "R1" });
    service.on("POST", "/auth/refresh", () =>
      jsonResponse(200, { token: fresh, refresh_token: "R2" }),
    );
    expect(await getAccessToken()).toBe(fresh);
  });

  it.each([
    ["refused (401)", 401],
    ["refused (400)", 400],
  ])("a %s refresh ends the session once and yields null", async (_label, status) => {
    await saveAuthTokens({ token: tokenExpiringIn(-60), refreshToken: "R1" });
    service.on("POST", "/auth/refresh", () => jsonResponse(status, { error: "Invalid" }));
    const results = await Promise.all([getAccessToken(), getAccessToken()]);
    expect(results).toEqual([null, null]);
    expect(await loadAuthTokens()).toBeNull();
    expect(expired).toBe(1);
  });

  it.each([
    ["a 503", () => textResponse(503, "busy"), "Refresh failed"],
    [
      "a network failure",
      () => Promise.reject(new TypeError("Failed to fetch")),
      "Failed to fetch",
    ],
  ])("%s keeps the session and throws", async (_label, answer, message) => {
    const stale = tokenExpiringIn(-60);
    await saveAuthTokens({ token: stale, refreshToken: "R1" });
    service.on("POST", "/auth/refresh", answer);
    await expect(getAccessToken()).rejects.toThrow(message);
    expect(await loadAuthTokens()).toEqual({ token: stale, refreshToken: "R1" });
    expect(expired).toBe(0);
  });

  it("uses the pair another window stored while its own refresh was refused", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(-60), refreshToken: "R1" });
    service.on("POST", "/auth/refresh", async () => {
      // The other window spent R1 first and stored its new pair.
      await saveAuthTokens({ token: fresh, refreshToken: "R2" });
      return jsonResponse(401, { error: "Refresh token already used" });
    });
    expect(await getAccessToken()).toBe(fresh);
    expect(expired).toBe(0);
  });

  it("ends the session on a refused token only while it is still the stored one", async () => {
    await saveAuthTokens({ token: "new.token.x", refreshToken: "R2" });
    await endSessionIfCurrent("old.token.x");
    expect(await loadAuthTokens()).not.toBeNull();
    expect(expired).toBe(0);
    await endSessionIfCurrent("new.token.x");
    expect(await loadAuthTokens()).toBeNull();
    expect(expired).toBe(1);
  });

  it("exchanges a code, and reports a refusal with status and body", async () => {
    service.on("POST", "/auth/exchange", (request) =>
      (request.body as { code: string }).code === "good"
        ? jsonResponse(200, { token: fresh, refresh_token: "R9" })
        : textResponse(400, "Invalid or expired code"),
    );
    expect(await exchangeAuthCode("good")).toEqual({ token: fresh, refreshToken: "R9" });
    await expect(exchangeAuthCode("used")).rejects.toThrow(
      "Code exchange failed: 400 Invalid or expired code",
    );
  });

  it("names the user from the token, and gives null when signed out", async () => {
    expect(await tokenDisplayName()).toBeNull();
    await saveAuthTokens({ token: fresh, refreshToken: "R1" });
    expect(await tokenDisplayName()).toBe("Fresh");
  });

  it("starts a sign-in in the browser and marks it pending", async () => {
    shell.handle("opener.open_url", () => null);
    await startGoogleSignIn();
    const opened = shell.calls.find((c) => c.cmd === "opener.open_url")?.args.url;
    expect(opened).toBe("http://127.0.0.1:47800/api/auth/google/start?redirect_scheme=nobra");
    expect(shell.stores.get("nobra-data.json")?.has("auth_sign_in_pending")).toBe(true);
  });
});
