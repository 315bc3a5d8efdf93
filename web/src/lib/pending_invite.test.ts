import {
  PENDING_INVITE_KEY,
  acceptPendingInvite,
  loadPendingInviteToken,
  savePendingInviteToken,
} from "./pending_invite";
import { jsonResponse, type FakeFetch } from "./testing/fake_fetch";
import { signInForTest, type SignedIn } from "./testing/signed_in";

describe("pending invitation", () => {
  let page: SignedIn;
  let service: FakeFetch;

  beforeEach(async () => {
    page = await signInForTest();
    service = page.service;
    localStorage.clear();
  });
  afterEach(() => page.restore());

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
