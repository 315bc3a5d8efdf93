import { ApiError, SERVER_TIMEOUT_TEXT } from "./api_error";
import {
  CONNECTION_LOST_TEXT,
  REQUEST_TIMED_OUT_TEXT,
  apiFetch,
  apiFetchWithTimeout,
} from "./api_client";
import type { FakeShell } from "./native/testing";
import { SESSION_EXPIRED_EVENT, loadAuthTokens, saveAuthTokens } from "./session";
import { jsonResponse, textResponse, tokenExpiringIn, type FakeFetch } from "./testing/fake_fetch";
import { signInForTest, type SignedIn } from "./testing/signed_in";

describe("apiFetch", () => {
  let page: SignedIn;
  let shell: FakeShell;
  let service: FakeFetch;
  let token: string;
  let expired: number;
  const onExpired = () => expired++;

  beforeEach(async () => {
    page = await signInForTest("1.2.3");
    ({ shell, service, token } = page);
    expired = 0;
    window.addEventListener(SESSION_EXPIRED_EVENT, onExpired);
  });
  afterEach(() => {
    window.removeEventListener(SESSION_EXPIRED_EVENT, onExpired);
    vi.useRealTimers();
    page.restore();
  });

  it("sends the bearer token, platform headers and no-store; caller headers win", async () => {
    service.on("GET", "/me", () => jsonResponse(200, { _id: "u1" }));
    const response = await apiFetch("/me", { headers: { "Content-Type": "text/plain" } });
    expect(await response.json()).toEqual({ _id: "u1" });
    const [request] = service.requests;
    expect(request.url).toBe("http://127.0.0.1:47800/api/me");
    expect(request.cache).toBe("no-store");
    expect(request.headers.get("Authorization")).toBe(`Bearer ${token}`);
    expect(request.headers.get("X-App-Platform")).toBe("desktop-linux");
    expect(request.headers.get("X-App-Version")).toBe("1.2.3");
    expect(request.headers.get("Content-Type")).toBe("text/plain");
  });

  it("fails before any request when signed out", async () => {
    shell.secrets.clear();
    await expect(apiFetch("/me")).rejects.toThrow("Not authenticated");
    expect(service.requests).toHaveLength(0);
  });

  it.each([
    ["a clients path", "/clients", 500, '{"error":"Boom","code":"E"}', "Boom"],
    [
      "an album path",
      "/bookings/b1/albums/a1/generate",
      400,
      '{"missing_analysis":[1,2,3],"code":"NEEDS_ANALYSIS"}',
      "3 photo(s) still need analysis. Wait for analysis to finish or run Analyze again.",
    ],
  ])("throws an ApiError on %s", async (_label, path, status, body, message) => {
    service.on("GET", path, () => textResponse(status, body));
    const error = await apiFetch(path).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ message, status });
  });

  it.each([504, 408])(
    "answers %i with the album time-out text as a plain error",
    async (status) => {
      service.on("GET", "/clients", () => textResponse(status, ""));
      const error = await apiFetch("/clients").catch((e: unknown) => e);
      expect(error).not.toBeInstanceOf(ApiError);
      expect((error as Error).message).toBe(SERVER_TIMEOUT_TEXT);
      expect((error as ApiError).status).toBeUndefined();
    },
  );

  it("ends the session on a 401 and still throws it", async () => {
    service.on("GET", "/clients", () => jsonResponse(401, { error: "Unauthorized" }));
    await expect(apiFetch("/clients")).rejects.toMatchObject({ status: 401 });
    expect(await loadAuthTokens()).toBeNull();
    expect(expired).toBe(1);
  });

  it("keeps a session refreshed while the refused request was on its way", async () => {
    const newer = tokenExpiringIn(7200);
    service.on("GET", "/clients", async () => {
      await saveAuthTokens({ token: newer, refreshToken: "R2" });
      return jsonResponse(401, { error: "Unauthorized" });
    });
    await expect(apiFetch("/clients")).rejects.toMatchObject({ status: 401 });
    expect((await loadAuthTokens())?.token).toBe(newer);
    expect(expired).toBe(0);
  });

  it("passes a network failure through unchanged", async () => {
    const failure = new TypeError("Failed to fetch");
    service.on("GET", "/clients", () => Promise.reject(failure));
    await expect(apiFetch("/clients")).rejects.toBe(failure);
  });

  describe("with a time-out", () => {
    const hang = () => new Promise<Response>(() => undefined);

    it("gives the time-out text when the timer fires", async () => {
      vi.useFakeTimers();
      service.on("GET", "/bookings/b1/albums/a1/proofing/summary", hang);
      const result = apiFetchWithTimeout("/bookings/b1/albums/a1/proofing/summary", {}, 120_000);
      const settled = expect(result).rejects.toThrow(REQUEST_TIMED_OUT_TEXT);
      await vi.advanceTimersByTimeAsync(119_999);
      expect(service.requests).toHaveLength(1);
      await vi.advanceTimersByTimeAsync(1);
      await settled;
    });

    it("rethrows the caller's own cancellation, not the time-out text", async () => {
      vi.useFakeTimers();
      service.on("GET", "/albums", hang);
      const caller = new AbortController();
      const result = apiFetchWithTimeout("/albums", { signal: caller.signal }, 10_000);
      const settled = expect(result).rejects.toMatchObject({ name: "AbortError" });
      await vi.advanceTimersByTimeAsync(5_000);
      caller.abort();
      await settled;
      await vi.advanceTimersByTimeAsync(10_000);
    });

    it("fails at once for a signal cancelled before the call", async () => {
      const caller = new AbortController();
      caller.abort();
      const error = await apiFetchWithTimeout("/albums", { signal: caller.signal }).catch(
        (e: unknown) => e,
      );
      expect(error).toMatchObject({ name: "AbortError", message: "The operation was aborted." });
      expect(service.requests).toHaveLength(0);
    });

    it.each([
      ["an album path", "/bookings/b1/albums/a1/generate", CONNECTION_LOST_TEXT],
      ["another path", "/clients", "Failed to fetch"],
    ])("turns a network failure on %s into %j", async (_label, path, message) => {
      service.on("GET", path, () => Promise.reject(new TypeError("Failed to fetch")));
      await expect(apiFetchWithTimeout(path)).rejects.toThrow(message);
    });
  });
});
