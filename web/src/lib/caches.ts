// The window's two caches of service data, their keys, loaders and invalidation rules.
import { withoutSharedRecords } from "./api/booking_records";
import { getBooking, getBookingsCalendar, listBookings, listSharedBookings } from "./api/bookings";
import {
  getClient,
  listClientBookings,
  listClientBookingsPage,
  listClients,
  type Paging,
} from "./api/clients";
import { listSelections } from "./api/galleries";
import { listIntegrationChannels, listIntegrations } from "./api/integrations";
import { getLeadCapture } from "./api/lead_capture";
import { listInquiries, listLeads } from "./api/leads";
import { getMoneyDashboard } from "./api/money";
import type {
  Booking,
  BookingCalendarMonth,
  Client,
  Inquiry,
  Integration,
  Lead,
  LeadCapture,
  MoneyDashboard,
  SelectionGroup,
} from "./api";
import { listMembershipBookings } from "./api/memberships";
import { QueryCache } from "./query_cache";

/** Clients, bookings, leads and the money dashboard. */
export const queryCache = new QueryCache();
/** The home dashboard's galleries, integrations and lead-capture settings. */
export const homeCache = new QueryCache();

const part = (value: string | number | undefined) => (value === undefined ? "" : String(value));

export const cacheKeys = {
  clientsList: (paging: Paging = {}) =>
    paging.limit === undefined && paging.skip === undefined
      ? "clients:list"
      : `clients:list:${part(paging.limit)}:${part(paging.skip)}`,
  clientDetail: (clientId: string) => `clients:detail:${clientId}`,
  clientBookings: (clientId: string) => `clients:bookings:${clientId}`,
  bookingsOwn: () => "bookings:own",
  bookingsShared: () => "bookings:shared",
  bookingsGroup: (group: string) => `bookings:group:${group}`,
  bookingsSearch: (text: string) => `bookings:search:${text.trim().toLowerCase()}`,
  bookingDetail: (bookingId: string) => `bookings:detail:${bookingId}`,
  bookingsCalendar: (month: string) => `bookings:calendar:${month}`,
  leadsStatus: (status: string) => `leads:status:${status}`,
  inquiries: () => "leads:inquiries",
  moneyDashboard: (from?: string, to?: string) => `money:dashboard:${part(from)}:${part(to)}`,
};

export const homeCacheKeys = {
  selections: "home:selections",
  integrations: "home:integrations",
  integrationChannels: "home:integrationChannels",
  leadCapture: "home:leadCapture",
} as const;

// The studio membership whose bookings the grouped and searched lists show (null: own studio).
let bookingsMembership: string | null = null;

export function setBookingsMembership(membershipId: string | null): void {
  bookingsMembership = membershipId;
}

// ----- clients -----

export const peekClientsList = (paging: Paging = {}) =>
  queryCache.peek<Client[]>(cacheKeys.clientsList(paging));
export const fetchClientsList = (paging: Paging = {}) =>
  queryCache.fetch(cacheKeys.clientsList(paging), () => listClients(paging));
export const setClientsList = (clients: Client[], paging: Paging = {}) =>
  queryCache.set(cacheKeys.clientsList(paging), clients);

export const peekClientDetail = (clientId: string) =>
  queryCache.peek<Client>(cacheKeys.clientDetail(clientId));
export const fetchClientDetail = (clientId: string) =>
  queryCache.fetch(cacheKeys.clientDetail(clientId), () => getClient(clientId));
export const setClientDetail = (clientId: string, client: Client) =>
  queryCache.set(cacheKeys.clientDetail(clientId), client);

export const peekClientBookings = (clientId: string) =>
  queryCache.peek<Booking[]>(cacheKeys.clientBookings(clientId));
export const fetchClientBookings = (clientId: string) =>
  queryCache.fetch(cacheKeys.clientBookings(clientId), () => listClientBookingsPage(clientId));
export const peekAllClientBookings = peekClientBookings;
export const fetchAllClientBookings = (clientId: string) =>
  queryCache.fetch(cacheKeys.clientBookings(clientId), () => listClientBookings(clientId));
export const setClientBookings = (clientId: string, bookings: Booking[]) =>
  queryCache.set(cacheKeys.clientBookings(clientId), bookings);

// ----- bookings -----

export const peekOwnBookings = () => queryCache.peek<Booking[]>(cacheKeys.bookingsOwn());
export const fetchOwnBookings = () =>
  queryCache.fetch(cacheKeys.bookingsOwn(), async () =>
    withoutSharedRecords(await listBookings({ ownedOnly: true, limit: 100 })),
  );
export const setOwnBookings = (bookings: Booking[]) =>
  queryCache.set(cacheKeys.bookingsOwn(), bookings);

export const peekSharedBookings = () => queryCache.peek<Booking[]>(cacheKeys.bookingsShared());
export const fetchSharedBookings = () =>
  queryCache.fetch(cacheKeys.bookingsShared(), () => listSharedBookings());
export const setSharedBookings = (bookings: Booking[]) =>
  queryCache.set(cacheKeys.bookingsShared(), bookings);

export const peekBookingGroup = (group: string) =>
  queryCache.peek<Booking[]>(cacheKeys.bookingsGroup(group));
export function fetchBookingGroup(group: string, limit = 100): Promise<Booking[]> {
  const membership = bookingsMembership;
  return queryCache.fetch(cacheKeys.bookingsGroup(group), async () =>
    membership
      ? listMembershipBookings(membership, { group, limit })
      : withoutSharedRecords(await listBookings({ group, limit, ownedOnly: true })),
  );
}
export const setBookingGroup = (group: string, bookings: Booking[]) =>
  queryCache.set(cacheKeys.bookingsGroup(group), bookings);

export const peekBookingSearch = (text: string) =>
  queryCache.peek<Booking[]>(cacheKeys.bookingsSearch(text));
export function fetchBookingSearch(text: string, limit = 100): Promise<Booking[]> {
  const membership = bookingsMembership;
  const search = text.trim();
  return queryCache.fetch(cacheKeys.bookingsSearch(text), async () =>
    membership
      ? listMembershipBookings(membership, { search, limit })
      : withoutSharedRecords(await listBookings({ search, limit, ownedOnly: true })),
  );
}
export const setBookingSearch = (text: string, bookings: Booking[]) =>
  queryCache.set(cacheKeys.bookingsSearch(text), bookings);

export const peekBookingDetail = (bookingId: string) =>
  queryCache.peek<Booking>(cacheKeys.bookingDetail(bookingId));
export const fetchBookingDetail = (bookingId: string) =>
  queryCache.fetch(cacheKeys.bookingDetail(bookingId), () => getBooking(bookingId));
export const setBookingDetail = (bookingId: string, booking: Booking) =>
  queryCache.set(cacheKeys.bookingDetail(bookingId), booking);

export const peekBookingsCalendar = (month: string) =>
  queryCache.peek<BookingCalendarMonth>(cacheKeys.bookingsCalendar(month));
export const fetchBookingsCalendar = (month: string) =>
  queryCache.fetch(cacheKeys.bookingsCalendar(month), () => getBookingsCalendar(month));

// ----- leads and money -----

export const peekLeadsByStatus = (status = "active") =>
  queryCache.peek<Lead[]>(cacheKeys.leadsStatus(status));
export const fetchLeadsByStatus = (status = "active", limit = 100) =>
  queryCache.fetch(cacheKeys.leadsStatus(status), () => listLeads({ status, limit }));
export const setLeadsByStatus = (status: string, leads: Lead[]) =>
  queryCache.set(cacheKeys.leadsStatus(status), leads);

export const peekInquiries = () => queryCache.peek<Inquiry[]>(cacheKeys.inquiries());
export const fetchInquiries = () => queryCache.fetch(cacheKeys.inquiries(), listInquiries);
export const setInquiries = (inquiries: Inquiry[]) =>
  queryCache.set(cacheKeys.inquiries(), inquiries);

export const peekMoneyDashboard = (from?: string, to?: string) =>
  queryCache.peek<MoneyDashboard>(cacheKeys.moneyDashboard(from, to));
export const fetchMoneyDashboard = (from?: string, to?: string) =>
  queryCache.fetch(cacheKeys.moneyDashboard(from, to), () => getMoneyDashboard(from, to));

// ----- home -----

export const peekHomeSelections = () => homeCache.peek<SelectionGroup[]>(homeCacheKeys.selections);
export const fetchHomeSelections = () =>
  homeCache.fetch(homeCacheKeys.selections, async () => {
    const page = await listSelections({ limit: 50 });
    return page.items ?? [];
  });

export const peekIntegrations = () => homeCache.peek<Integration[]>(homeCacheKeys.integrations);
export const fetchIntegrations = () =>
  homeCache.fetch(homeCacheKeys.integrations, listIntegrations);
export const setIntegrations = (integrations: Integration[]) =>
  homeCache.set(homeCacheKeys.integrations, integrations);

export const peekIntegrationChannels = () => homeCache.peek(homeCacheKeys.integrationChannels);
export const fetchIntegrationChannels = () =>
  homeCache.fetch(homeCacheKeys.integrationChannels, listIntegrationChannels);
export const setIntegrationChannels = (channels: unknown) =>
  homeCache.set(homeCacheKeys.integrationChannels, channels);

export const peekLeadCapture = () => homeCache.peek<LeadCapture>(homeCacheKeys.leadCapture);
export const fetchLeadCapture = () => homeCache.fetch(homeCacheKeys.leadCapture, getLeadCapture);
export const setLeadCapture = (settings: LeadCapture) =>
  homeCache.set(homeCacheKeys.leadCapture, settings);

// ----- invalidation -----

export function invalidateBookingCaches(
  bookingId?: string,
  options: { retainDetail?: boolean } = {},
): void {
  if (bookingId && !options.retainDetail) queryCache.invalidate(cacheKeys.bookingDetail(bookingId));
  queryCache.invalidate(cacheKeys.bookingsOwn());
  queryCache.invalidate(cacheKeys.bookingsShared());
  for (const prefix of [
    "bookings:group:",
    "bookings:search:",
    "bookings:calendar:",
    "clients:bookings:",
    "money:dashboard:",
  ]) {
    queryCache.invalidatePrefix(prefix);
  }
}

export function invalidateClientCaches(clientId?: string): void {
  queryCache.invalidatePrefix("clients:list");
  if (clientId) {
    queryCache.invalidate(cacheKeys.clientDetail(clientId));
    queryCache.invalidate(cacheKeys.clientBookings(clientId));
  } else {
    queryCache.invalidatePrefix("clients:detail:");
    queryCache.invalidatePrefix("clients:bookings:");
  }
}

export function invalidateLeadCaches(): void {
  queryCache.invalidatePrefix("leads:");
}

export function invalidateMoneyDashboard(): void {
  queryCache.invalidatePrefix("money:dashboard:");
}

export function clearQueryCache(): void {
  queryCache.clear();
}

export function clearHomeCache(): void {
  homeCache.clear();
}
