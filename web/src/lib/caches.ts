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
import type { Booking, Client, Lead, SelectionGroup } from "./api";
import { listMembershipBookings } from "./api/memberships";
import { QueryCache } from "./query_cache";

/** Clients, bookings, leads and the money dashboard. */
export const queryCache = new QueryCache();
/** The home dashboard's galleries, integrations and lead-capture settings. */
export const homeCache = new QueryCache();

const part = (value: string | number | undefined) => (value === undefined ? "" : String(value));

// The studio membership whose bookings the grouped and searched lists show (null: own studio).
let bookingsMembership: string | null = null;

// The workspace a grouped or searched bookings list belongs to: a studio left or switched away
// from never lends its lists to another.
const bookingsWorkspace = () =>
  bookingsMembership === null ? "own" : `membership:${bookingsMembership}`;

export const cacheKeys = {
  clientsList: (paging: Paging = {}) =>
    paging.limit === undefined && paging.skip === undefined
      ? "clients:list"
      : `clients:list:${part(paging.limit)}:${part(paging.skip)}`,
  clientDetail: (clientId: string) => `clients:detail:${clientId}`,
  clientBookings: (clientId: string) => `clients:bookings:${clientId}`,
  bookingsOwn: () => "bookings:own",
  bookingsShared: () => "bookings:shared",
  bookingsGroup: (group: string) => `bookings:group:${bookingsWorkspace()}:${group}`,
  bookingsSearch: (text: string) =>
    `bookings:search:${bookingsWorkspace()}:${text.trim().toLowerCase()}`,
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

export function setBookingsMembership(membershipId: string | null): void {
  bookingsMembership = membershipId;
}

/** One cached service answer: its key, and peek, fetch and set under that key. */
export interface CachedResource<Args extends unknown[], T> {
  key(...args: Args): string;
  peek(...args: Args): T | undefined;
  /** Loads afresh (one load shared among concurrent callers) and keeps the answer. */
  fetch(...args: Args): Promise<T>;
  /** Keeps `value` as the answer for `args`; the value comes last. */
  set(...argsThenValue: [...Args, T]): void;
}

export function cachedResource<Args extends unknown[], T>(
  key: (...args: Args) => string,
  loader: (...args: Args) => Promise<T>,
  cache: QueryCache = queryCache,
): CachedResource<Args, T> {
  return {
    key,
    peek: (...args) => cache.peek<T>(key(...args)),
    fetch: (...args) => cache.fetch(key(...args), () => loader(...args)),
    set: (...argsThenValue) => {
      const args = argsThenValue.slice(0, -1) as Args;
      cache.set(key(...args), argsThenValue[argsThenValue.length - 1] as T);
    },
  };
}

// A bookings list of the own studio, or of the studio membership chosen above.
async function ownOrMembershipBookings(
  query: { group?: string; search?: string },
  limit: number,
): Promise<Booking[]> {
  const membership = bookingsMembership;
  return membership
    ? listMembershipBookings(membership, { ...query, limit })
    : withoutSharedRecords(await listBookings({ ...query, limit, ownedOnly: true }));
}

// ----- clients -----

const clientsList = cachedResource(cacheKeys.clientsList, (paging: Paging = {}) =>
  listClients(paging),
);
const clientDetail = cachedResource(cacheKeys.clientDetail, getClient);
/** The first page of a client's bookings. */
const clientBookingPage = cachedResource(cacheKeys.clientBookings, listClientBookingsPage);
/** Every booking of a client, kept under the same key as the first page. */
const allClientBookings = cachedResource(cacheKeys.clientBookings, listClientBookings);

export const peekClientsList = clientsList.peek;
export const fetchClientsList = clientsList.fetch;
export const setClientsList = (clients: Client[], paging: Paging = {}) =>
  clientsList.set(paging, clients);
export const {
  peek: peekClientDetail,
  fetch: fetchClientDetail,
  set: setClientDetail,
} = clientDetail;
export const {
  peek: peekClientBookings,
  fetch: fetchClientBookings,
  set: setClientBookings,
} = clientBookingPage;
export const { peek: peekAllClientBookings, fetch: fetchAllClientBookings } = allClientBookings;

// ----- bookings -----

const ownBookings = cachedResource(cacheKeys.bookingsOwn, async () =>
  withoutSharedRecords(await listBookings({ ownedOnly: true, limit: 100 })),
);
const sharedBookings = cachedResource(cacheKeys.bookingsShared, () => listSharedBookings());
// The limit shapes the load only, not the key.
const bookingGroup = cachedResource<[group: string, limit?: number], Booking[]>(
  (group) => cacheKeys.bookingsGroup(group),
  (group, limit = 100) => ownOrMembershipBookings({ group }, limit),
);
const bookingSearch = cachedResource<[text: string, limit?: number], Booking[]>(
  (text) => cacheKeys.bookingsSearch(text),
  (text, limit = 100) => ownOrMembershipBookings({ search: text.trim() }, limit),
);
const bookingDetail = cachedResource(cacheKeys.bookingDetail, getBooking);
const bookingsCalendar = cachedResource(cacheKeys.bookingsCalendar, getBookingsCalendar);

export const { peek: peekOwnBookings, fetch: fetchOwnBookings, set: setOwnBookings } = ownBookings;
export const {
  peek: peekSharedBookings,
  fetch: fetchSharedBookings,
  set: setSharedBookings,
} = sharedBookings;
export const { peek: peekBookingGroup, fetch: fetchBookingGroup } = bookingGroup;
export const setBookingGroup = (group: string, bookings: Booking[]) =>
  bookingGroup.set(group, undefined, bookings);
export const { peek: peekBookingSearch, fetch: fetchBookingSearch } = bookingSearch;
export const setBookingSearch = (text: string, bookings: Booking[]) =>
  bookingSearch.set(text, undefined, bookings);
export const {
  peek: peekBookingDetail,
  fetch: fetchBookingDetail,
  set: setBookingDetail,
} = bookingDetail;
export const { peek: peekBookingsCalendar, fetch: fetchBookingsCalendar } = bookingsCalendar;

// ----- leads and money -----

const leadsByStatus = cachedResource<[status?: string, limit?: number], Lead[]>(
  (status = "active") => cacheKeys.leadsStatus(status),
  (status = "active", limit = 100) => listLeads({ status, limit }),
);
const inquiries = cachedResource(cacheKeys.inquiries, () => listInquiries());
const moneyDashboard = cachedResource(cacheKeys.moneyDashboard, getMoneyDashboard);

export const { peek: peekLeadsByStatus, fetch: fetchLeadsByStatus } = leadsByStatus;
export const setLeadsByStatus = (status: string, leads: Lead[]) =>
  leadsByStatus.set(status, undefined, leads);
export const { peek: peekInquiries, fetch: fetchInquiries, set: setInquiries } = inquiries;
export const { peek: peekMoneyDashboard, fetch: fetchMoneyDashboard } = moneyDashboard;

// ----- home -----

const homeSelections = cachedResource(
  () => homeCacheKeys.selections,
  async (): Promise<SelectionGroup[]> => (await listSelections({ limit: 50 })).items ?? [],
  homeCache,
);
const integrations = cachedResource(
  () => homeCacheKeys.integrations,
  () => listIntegrations(),
  homeCache,
);
const integrationChannels = cachedResource(
  () => homeCacheKeys.integrationChannels,
  (): Promise<unknown> => listIntegrationChannels(),
  homeCache,
);
const leadCapture = cachedResource(
  () => homeCacheKeys.leadCapture,
  () => getLeadCapture(),
  homeCache,
);

export const { peek: peekHomeSelections, fetch: fetchHomeSelections } = homeSelections;
export const {
  peek: peekIntegrations,
  fetch: fetchIntegrations,
  set: setIntegrations,
} = integrations;
export const {
  peek: peekIntegrationChannels,
  fetch: fetchIntegrationChannels,
  set: setIntegrationChannels,
} = integrationChannels;
export const { peek: peekLeadCapture, fetch: fetchLeadCapture, set: setLeadCapture } = leadCapture;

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
