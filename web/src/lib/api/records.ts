// Service records as the core reads them; the service sends more fields than these.
export interface ServiceRecord {
  _id?: string;
  id?: string;
  [field: string]: unknown;
}

export interface User extends ServiceRecord {
  _id: string;
  name?: string | null;
  studioName?: string | null;
  email?: string | null;
  logoUrl?: string | null;
  avatarUrl?: string | null;
  onboardingCompleted?: boolean;
  can_create_own_bookings?: boolean;
  show_shared_tab?: boolean | null;
  shared_booking_count?: number;
  pending_invite_count?: number;
}

export type Booking = ServiceRecord;
export type Client = ServiceRecord;
export type Lead = ServiceRecord;
export type Inquiry = ServiceRecord;
export type Integration = ServiceRecord;
export type LeadCapture = ServiceRecord;
export type MoneyDashboard = ServiceRecord;

export interface BookingCalendarMonth {
  days: Record<string, ServiceRecord[]>;
  unscheduled?: ServiceRecord[];
}

export interface SelectionGroup {
  booking: ServiceRecord & { client_avatar_url: string | null };
  events: ServiceRecord[];
  [field: string]: unknown;
}

export interface SelectionPage {
  total: number;
  has_more: boolean;
  items: SelectionGroup[];
}
