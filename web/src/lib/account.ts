// The signed-in account: its name and picture for the frame, and what it may do.
import { getMe } from "./api/account";
import type { User } from "./api";
import { resolveMediaUrl } from "./media_links";
import { tokenDisplayName } from "./session";

export type { User } from "./api";

export interface ProfileIdentity {
  name: string | null;
  avatarUrl: string | null;
}

function firstPresent(...values: unknown[]): unknown {
  return values.find((value) => value !== undefined && value !== null);
}

export function profileIdentity(profile: Partial<User>): ProfileIdentity {
  const name = firstPresent(profile.studioName, profile.name);
  const avatar = firstPresent(profile.logoUrl, profile.avatarUrl);
  return {
    name: typeof name === "string" && name.trim() !== "" ? name.trim() : null,
    avatarUrl: typeof avatar === "string" ? resolveMediaUrl(avatar) : null,
  };
}

export interface LoadedProfile extends ProfileIdentity {
  user: User | null;
}

/** The profile from /me, or the token's display name when /me cannot be read. */
export async function loadProfileIdentity(): Promise<LoadedProfile> {
  try {
    const user = await getMe();
    return { ...profileIdentity(user), user };
  } catch {
    return { name: await tokenDisplayName(), avatarUrl: null, user: null };
  }
}

export function needsOnboarding(user: Partial<User> | null | undefined): boolean {
  return user?.onboardingCompleted === false;
}

export function canCreateOwnBookings(user: Partial<User> | null | undefined): boolean {
  return !user || user.can_create_own_bookings !== false;
}

export function showSharedTab(
  user: Partial<User> | null | undefined,
  count = 0,
  useUserCount = false,
): boolean {
  const flag = user?.show_shared_tab;
  if (flag === true || flag === false) return flag;
  if (useUserCount) return (user?.shared_booking_count ?? 0) > 0;
  return count > 0;
}

export function hasPendingInvites(user: Partial<User> | null | undefined): boolean {
  return (user?.pending_invite_count ?? 0) > 0;
}

export function canUseBookings(
  user: Partial<User> | null | undefined,
  count = 0,
  useUserCount = false,
): boolean {
  return showSharedTab(user, count, useUserCount) || canCreateOwnBookings(user);
}
