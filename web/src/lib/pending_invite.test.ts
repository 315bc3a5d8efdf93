import { installFakeShell, type FakeShell } from "./native/testing";
import {
  PENDING_INVITE_KEY,
  acceptPendingInvite,
  loadPendingInviteToken,
  savePendingInviteToken,
} from "./pending_invite";
import { saveAuthTokens } from "./session";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "./testing/fake_fetch";

describe("pending invitation", () => {
  let shell: FakeShell;
  let service: FakeFetch;

  beforeEach(async () => {
    shell = installFakeShell();
    shell.handle("app.version", () => "1.0.0");
    service = installFakeFetch();
    localStorage.clear();
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R" });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    shell.restore();
  });

  it("does nothing without a kept token", async () => {
    expect(await acceptPendingInvite()).toBe(false);
    expect(service.requests).toHaveLength(0);
  });

  it.each([
    ["accepted", () => jsonResponse(200, { ok: true }), true, null],
    [
      "already accepted",
      () => jsonResponse(409, { error: "Invitation already accepted" }),
      false,
      null,
    ],
    ["gone", () => jsonResponse(404, { error: "Invitation not found" }), false, null],
    ["a server error", () => jsonResponse(500, { error: "Boom" }), false, "T1"],
    ["a network failure", () => Promise.reject(new TypeError("Failed to fetch")), false, "T1"],
  ])("%s", async (_label, answer, result, kept) => {
    savePendingInviteToken("T1");
    service.on("POST", "/team-members/invites/accept", answer);
    expect(await acceptPendingInvite()).toBe(result);
    expect(service.requests[0].body).toEqual({ token: "T1" });
    expect(loadPendingInviteToken()).toBe(kept);
    expect(localStorage.getItem(PENDING_INVITE_KEY)).toBe(kept);
  });
});
