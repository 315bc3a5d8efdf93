import { installFakeShell, type FakeShell } from "./native/testing";
import {
  SIGN_IN_WINDOW_MS,
  consumePendingSignIn,
  isSignInStillPending,
  markSignInPending,
} from "./sign_in_request";

describe("pending sign-in", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it.each([
    ["just started", 1_000, 1_000, true],
    ["ten minutes on", 1_000, 1_000 + SIGN_IN_WINDOW_MS, true],
    ["past ten minutes", 1_000, 1_001 + SIGN_IN_WINDOW_MS, false],
    ["started in the future", 5_000, 1_000, false],
    ["not a number", "1000", 1_000, false],
  ])("%s", (_label, startedAt, now, expected) => {
    expect(isSignInStillPending(startedAt, now)).toBe(expected);
  });

  it("is used up by the first link", async () => {
    await markSignInPending(1_000);
    expect(await consumePendingSignIn(2_000)).toBe(true);
    expect(await consumePendingSignIn(2_000)).toBe(false);
  });

  it("is used up even when too old", async () => {
    await markSignInPending(1_000);
    expect(await consumePendingSignIn(1_001 + SIGN_IN_WINDOW_MS)).toBe(false);
    expect(shell.stores.get("nobra-data.json")?.has("auth_sign_in_pending")).toBe(false);
  });

  it("refuses when no sign-in was started", async () => {
    expect(await consumePendingSignIn()).toBe(false);
  });
});
