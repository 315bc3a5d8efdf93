import {
  canCreateOwnBookings,
  canUseBookings,
  hasPendingInvites,
  needsOnboarding,
  profileIdentity,
  showSharedTab,
} from "./account";

describe("account", () => {
  it.each([
    ["studio name first", { studioName: " North ", name: "Ana" }, "North"],
    ["blank studio name hides the personal name", { studioName: "  ", name: "Ana" }, null],
    ["personal name without studio", { name: "Ana" }, "Ana"],
    ["none", {}, null],
  ])("profile name: %s", (_label, profile, expected) => {
    expect(profileIdentity(profile).name).toBe(expected);
  });

  it("resolves the logo before the avatar", () => {
    expect(profileIdentity({ logoUrl: "/l.png", avatarUrl: "https://a.test/x" }).avatarUrl).toBe(
      "http://127.0.0.1:47800/cdn/l.png",
    );
    expect(profileIdentity({ avatarUrl: "https://a.test/x" }).avatarUrl).toBe("https://a.test/x");
    expect(profileIdentity({}).avatarUrl).toBeNull();
  });

  it.each([
    [{ show_shared_tab: false, shared_booking_count: 3 }, 3, true, false],
    [{ show_shared_tab: true }, 0, false, true],
    [{}, 5, true, false],
    [{ shared_booking_count: 2 }, 0, true, true],
    [{}, 2, false, true],
    [null, 0, false, false],
  ])("showSharedTab(%j, %i, %s) is %s", (user, count, useUserCount, expected) => {
    expect(showSharedTab(user, count, useUserCount)).toBe(expected);
  });

  it.each([
    ["onboarding pending", needsOnboarding({ onboardingCompleted: false }), true],
    ["onboarding absent", needsOnboarding({}), false],
    ["own bookings without user", canCreateOwnBookings(null), true],
    ["own bookings refused", canCreateOwnBookings({ can_create_own_bookings: false }), false],
    ["invites pending", hasPendingInvites({ pending_invite_count: 1 }), true],
    ["invites absent", hasPendingInvites({}), false],
    [
      "bookings for a member with shared work only",
      canUseBookings({ can_create_own_bookings: false, show_shared_tab: true }),
      true,
    ],
    [
      "no bookings at all",
      canUseBookings({ can_create_own_bookings: false, show_shared_tab: false }),
      false,
    ],
  ])("%s", (_label, actual, expected) => {
    expect(actual).toBe(expected);
  });
});
