import { act, renderHook, waitFor } from "@testing-library/react";
import { getAlbumHistoryUser } from "./album";
import { fetchClientsList, homeCache, homeCacheKeys, queryCache } from "./caches";
import { installFakeShell, type FakeShell } from "./native/testing";
import { PENDING_INVITE_KEY } from "./pending_invite";
import { SESSION_EXPIRED_EVENT, loadAuthTokens, saveAuthTokens } from "./session";
import { markSignInPending } from "./sign_in_request";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "./testing/fake_fetch";
import { useAuth } from "./use_auth";

describe("useAuth", () => {
  let shell: FakeShell;
  let service: FakeFetch;
  let startLinks: string[] | null;
  const token = tokenExpiringIn(3600, { name: "Token Name" });

  beforeEach(() => {
    shell = installFakeShell();
    shell.handle("app.version", () => "1.0.0");
    startLinks = null;
    shell.handle("deep-link.get_current", () => startLinks);
    service = installFakeFetch();
    service.on("GET", "/me", () =>
      jsonResponse(200, { _id: "u1", studioName: "North Light", onboardingCompleted: true }),
    );
    service.on("POST", "/team-members/invites/accept", () => jsonResponse(200, { ok: true }));
    localStorage.clear();
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    shell.restore();
  });

  const settle = async (result: { current: ReturnType<typeof useAuth> }) =>
    waitFor(() => expect(result.current.isLoading).toBe(false));

  it("starts signed out and keeps an invitation it was started with for later", async () => {
    startLinks = ["nobra://invite?token=INV"];
    const { result } = renderHook(() => useAuth());
    await settle(result);
    expect(result.current).toMatchObject({ isAuthenticated: false, error: null, user: null });
    expect(localStorage.getItem(PENDING_INVITE_KEY)).toBe("INV");
    expect(service.count("POST", "/team-members/invites/accept")).toBe(0);
  });

  it("starts signed out when the kept tokens cannot be read at all", async () => {
    shell.handle("secrets.get", () => {
      throw "No secret service";
    });
    const { result } = renderHook(() => useAuth());
    await settle(result);
    expect(result.current.isAuthenticated).toBe(false);
  });

  it("starts signed in with the profile and accepts a kept invitation", async () => {
    await saveAuthTokens({ token, refreshToken: "R" });
    localStorage.setItem(PENDING_INVITE_KEY, "INV");
    const { result } = renderHook(() => useAuth());
    await settle(result);
    expect(result.current).toMatchObject({
      isAuthenticated: true,
      userDisplayName: "North Light",
      needsPhotographerOnboarding: false,
    });
    await waitFor(() => expect(localStorage.getItem(PENDING_INVITE_KEY)).toBeNull());
  });

  it("keeps the session with the token's name when /me fails", async () => {
    await saveAuthTokens({ token, refreshToken: "R" });
    service.on("GET", "/me", () => jsonResponse(500, { error: "down" }));
    const { result } = renderHook(() => useAuth());
    await settle(result);
    expect(result.current).toMatchObject({
      isAuthenticated: true,
      userDisplayName: "Token Name",
      user: null,
    });
  });

  it("starts signed out with the expiry text when the service refuses the kept session", async () => {
    await saveAuthTokens({ token, refreshToken: "R" });
    service.on("GET", "/me", () => jsonResponse(401, { error: "Unauthorized" }));
    const { result } = renderHook(() => useAuth());
    await settle(result);
    // The refusal ended the session while the profile loaded; start-up must not revive it.
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(result.current).toMatchObject({
      isAuthenticated: false,
      error: "Session expired. Please sign in again.",
    });
    expect(await loadAuthTokens()).toBeNull();
  });

  it("ignores a sign-in link that no sign-in of this application asked for", async () => {
    const { result } = renderHook(() => useAuth());
    await settle(result);
    await act(async () => shell.fire("deep-link://new-url", ["nobra://auth?code=C1"]));
    expect(result.current.isAuthenticated).toBe(false);
    expect(service.count("POST", "/auth/exchange")).toBe(0);
    expect(await loadAuthTokens()).toBeNull();
  });

  it("signs in with a code while a sign-in is pending, once", async () => {
    service.on("POST", "/auth/exchange", () => jsonResponse(200, { token, refresh_token: "R2" }));
    const { result } = renderHook(() => useAuth());
    await settle(result);
    await markSignInPending();
    await act(async () => shell.fire("deep-link://new-url", "nobra://auth?code=C1"));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    expect(result.current.userDisplayName).toBe("North Light");
    expect(await loadAuthTokens()).toEqual({ token, refreshToken: "R2" });
    // The same link again finds no sign-in pending.
    await act(async () => shell.fire("deep-link://new-url", "nobra://auth?code=C1"));
    expect(service.count("POST", "/auth/exchange")).toBe(1);
  });

  it("stays signed out when the service refuses the session a sign-in link just gave", async () => {
    service.on("POST", "/auth/exchange", () => jsonResponse(200, { token, refresh_token: "R2" }));
    service.on("GET", "/me", () => jsonResponse(401, { error: "Unauthorized" }));
    const { result } = renderHook(() => useAuth());
    await settle(result);
    await markSignInPending();
    await act(async () => shell.fire("deep-link://new-url", "nobra://auth?code=C1"));
    await waitFor(() => expect(service.count("GET", "/me")).toBe(1));
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current).toMatchObject({
      isAuthenticated: false,
      error: "Session expired. Please sign in again.",
    });
    expect(await loadAuthTokens()).toBeNull();
  });

  it("reports a failed exchange on the sign-in screen", async () => {
    service.on("POST", "/auth/exchange", () => jsonResponse(400, { error: "Invalid code" }));
    await markSignInPending();
    startLinks = ["nobra://auth?code=BAD"];
    const { result } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.error).toMatch(/^Code exchange failed: 400 /));
    expect(result.current).toMatchObject({ isAuthenticated: false, isLoading: false });
  });

  it("signs out on the tray's Sign Out and forgets cached data", async () => {
    await saveAuthTokens({ token, refreshToken: "R" });
    queryCache.set("clients:list", [{ _id: "c1" }]);
    const { result } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    await act(async () => shell.fire("tray-sign-out"));
    await waitFor(() => expect(result.current.isAuthenticated).toBe(false));
    expect(result.current.error).toBeNull();
    expect(await loadAuthTokens()).toBeNull();
    expect(queryCache.peek("clients:list")).toBeUndefined();
  });

  it("shows the expiry text when the session ends elsewhere, and stops after unmount", async () => {
    await saveAuthTokens({ token, refreshToken: "R" });
    const { result, unmount } = renderHook(() => useAuth());
    await waitFor(() => expect(result.current.isAuthenticated).toBe(true));
    act(() => void window.dispatchEvent(new CustomEvent(SESSION_EXPIRED_EVENT)));
    expect(result.current).toMatchObject({
      isAuthenticated: false,
      error: "Session expired. Please sign in again.",
    });
    unmount();
    const errors = vi.spyOn(console, "error");
    window.dispatchEvent(new CustomEvent(SESSION_EXPIRED_EVENT));
    shell.fire("tray-sign-out");
    expect(errors).not.toHaveBeenCalled();
    // The tray's Sign Out no longer reaches the unmounted hook.
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(await loadAuthTokens()).not.toBeNull();
  });

  describe("forgets the previous account's data", () => {
    const otherToken = tokenExpiringIn(3600, { name: "Other Studio" });
    const signInLink = async (exchange: () => Response) => {
      service.on("POST", "/auth/exchange", exchange);
      service.on("GET", "/me", () =>
        jsonResponse(200, { _id: "u2", studioName: "South Light", onboardingCompleted: true }),
      );
      await markSignInPending();
      shell.fire("deep-link://new-url", "nobra://auth?code=C2");
    };

    it.each<[string, () => void | Promise<void>, string | null]>([
      ["Sign Out in the tray", () => shell.fire("tray-sign-out"), null],
      [
        "the service ending the session",
        () => void window.dispatchEvent(new CustomEvent(SESSION_EXPIRED_EVENT)),
        null,
      ],
      [
        "a sign-in link of another account",
        () => signInLink(() => jsonResponse(200, { token: otherToken, refresh_token: "R2" })),
        "u2",
      ],
      [
        "a sign-in link that fails",
        () => signInLink(() => jsonResponse(400, { error: "Invalid code" })),
        null,
      ],
    ])("on %s, and a load begun before it does not land", async (_name, end, nextUser) => {
      await saveAuthTokens({ token, refreshToken: "R" });
      const { result } = renderHook(() => useAuth());
      await waitFor(() => expect(result.current.user?._id).toBe("u1"));
      expect(getAlbumHistoryUser()).toBe("u1");
      queryCache.set("clients:detail:c1", { _id: "c1", name: "Ada" });
      homeCache.set(homeCacheKeys.selections, [{ _id: "s1" }]);
      // The first account's client list is still on its way when its session ends.
      let answerClients: (response: Response) => void = () => {};
      service.on("GET", "/clients", () => new Promise((resolve) => (answerClients = resolve)));
      const lateClients = fetchClientsList();
      await waitFor(() => expect(service.count("GET", "/clients")).toBe(1));

      await act(async () => end());
      await waitFor(() => expect(result.current.isLoading).toBe(false));
      await waitFor(() => expect(result.current.user?._id ?? null).toBe(nextUser));
      answerClients(jsonResponse(200, [{ _id: "c1", name: "Ada" }]));
      await lateClients;

      expect(queryCache.peek("clients:detail:c1")).toBeUndefined();
      expect(queryCache.peek("clients:list")).toBeUndefined();
      expect(homeCache.peek(homeCacheKeys.selections)).toBeUndefined();
      expect(getAlbumHistoryUser()).toBe(nextUser);
    });
  });
});
