import { getJson } from "./json";
import type { ServiceRecord } from "./records";

export interface User extends ServiceRecord {
  _id: string;
  name?: string | null;
  studioName?: string | null;
  email?: string | null;
  logoUrl?: string | null;
  avatarUrl?: string | null;
  location?: string | null;
  onboardingCompleted?: boolean;
  can_create_own_bookings?: boolean;
  show_shared_tab?: boolean | null;
  shared_booking_count?: number;
  pending_invite_count?: number;
  pricingRules?: unknown[];
}

export function getMe(): Promise<User> {
  return getJson<User>("/me");
}
