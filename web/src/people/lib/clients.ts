// The People area's client list: clients derived from the user's own bookings (so money shows
// before the service has summed it), merged with the service's clients, searched and described.
import {
  bookingClientId,
  bookingClientName,
  type Booking,
  type Client,
  type NewClient,
} from "../../lib";

const nameOrder = new Intl.Collator(undefined, { sensitivity: "base" });

// Each name's plain sort key (accents dropped, lower-cased), kept across sorts: the list is
// sorted again after every change, and normalising thousands of names each time is the cost.
const sortKeys = new Map<string, string>();
const SORT_KEYS_KEPT = 50_000;

function sortKeyOf(name: string): string {
  let key = sortKeys.get(name);
  if (key === undefined) {
    key = name.normalize("NFKD").replace(/\p{M}/gu, "").toLowerCase();
    if (sortKeys.size >= SORT_KEYS_KEPT) sortKeys.clear();
    sortKeys.set(name, key);
  }
  return key;
}

/**
 * Sorts by name as people read it. The collator is slow for thousands of names, so each name
 * has a plain key, and the collator only settles ties.
 */
function sortByName(clients: Client[]): Client[] {
  const keyed = clients.map((client) => {
    const name = client.name ?? "";
    return { client, name, key: sortKeyOf(name) };
  });
  keyed.sort((a, b) =>
    a.key < b.key ? -1 : a.key > b.key ? 1 : nameOrder.compare(a.name, b.name),
  );
  return keyed.map((entry) => entry.client);
}

const isTrue = (value: unknown) => value === true;

/** Either spelling of the shared flag counts, but only when it is exactly true. */
export function isSharedClient(client: Client): boolean {
  return isTrue(client.isShared) || isTrue(client.is_shared);
}

function populatedClient(booking: Booking): Partial<Client> | null {
  const value = booking.clientId;
  return value !== null && typeof value === "object" ? value : null;
}

const textOrNull = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);
const amount = (value: unknown) => Math.max(0, typeof value === "number" ? value : 0);

/** One derived client per client id of the user's own bookings, sorted by name. */
export function clientStatsFromBookings(bookings: readonly Booking[]): Client[] {
  return sortByName(clientsFromBookings(bookings));
}

/**
 * The derived clients in the order their first booking comes; for a list that is merged next,
 * which sorts once for both.
 */
export function clientsFromBookings(bookings: readonly Booking[]): Client[] {
  const byId = new Map<string, Client>();
  for (const booking of bookings) {
    if (booking.isShared || booking.is_shared) continue;
    const id = bookingClientId(booking);
    const name = bookingClientName(booking);
    if (!id || !name) continue;
    const paid = amount(booking.amountPaid);
    const owed = Math.max(0, amount(booking.totalAmount) - paid);
    const counts = booking.status !== "cancelled";
    const known = byId.get(id);
    if (known) {
      if (counts) {
        known.totalRevenue = (known.totalRevenue ?? 0) + paid;
        known.outstanding = (known.outstanding ?? 0) + owed;
      }
      continue;
    }
    const populated = populatedClient(booking);
    byId.set(id, {
      _id: id,
      name,
      email: textOrNull(populated?.email),
      phone: textOrNull(populated?.phone),
      channel: textOrNull(populated?.channel),
      avatarUrl: textOrNull(populated?.avatarUrl) ?? textOrNull(booking.client_avatar_url),
      totalRevenue: counts ? paid : 0,
      outstanding: counts ? owed : 0,
      isShared: false,
    });
  }
  return [...byId.values()];
}

const positive = (value: number | undefined) => typeof value === "number" && value > 0;

/**
 * The service's clients over the derived ones: the service's fields win, except money figures
 * that the service has not summed yet (0 or missing), which keep the derived value.
 */
export function mergeClientLists(service: readonly Client[], derived: readonly Client[]): Client[] {
  const derivedById = new Map(derived.map((client) => [client._id, client]));
  const merged: Client[] = [];
  for (const client of service) {
    const twin = derivedById.get(client._id);
    if (!twin) {
      merged.push(client);
      continue;
    }
    derivedById.delete(client._id);
    merged.push({
      ...twin,
      ...client,
      totalRevenue: positive(client.totalRevenue) ? client.totalRevenue : (twin.totalRevenue ?? 0),
      outstanding: positive(client.outstanding) ? client.outstanding : (twin.outstanding ?? 0),
    });
  }
  merged.push(...derivedById.values());
  return sortByName(merged);
}

/** The lower-cased text a search looks in, kept per record so keystrokes do not rebuild it. */
const searchTexts = new WeakMap<Client, string>();

function searchTextOf(client: Client): string {
  let text = searchTexts.get(client);
  if (text === undefined) {
    text = [client.name, client.email, client.phone, client.instagramHandle]
      .map((part) => part ?? "")
      .join(" ")
      .toLowerCase();
    searchTexts.set(client, text);
  }
  return text;
}

/** How long one slice of `prepareClientSearch` may hold the page, in milliseconds. */
export const SEARCH_SLICE_MS = 4;

/**
 * Builds the search text of every client in short slices between other work, so the first
 * keystroke finds them ready instead of building 5,000 at once. Returns a function that stops it.
 */
export function prepareClientSearch(
  clients: readonly Client[],
  schedule: (next: () => void) => void = (next) => void setTimeout(next, 0),
  now: () => number = () => performance.now(),
): () => void {
  let index = 0;
  let stopped = false;
  const slice = () => {
    if (stopped) return;
    const end = now() + SEARCH_SLICE_MS;
    while (index < clients.length) {
      searchTextOf(clients[index]);
      index += 1;
      // The clock is read every 64 records: reading it per record costs more than the work.
      if ((index & 63) === 0 && now() >= end) break;
    }
    if (index < clients.length) schedule(slice);
  };
  schedule(slice);
  return () => {
    stopped = true;
  };
}

export function filterClients(clients: readonly Client[], search: string): Client[] {
  const query = search.trim().toLowerCase();
  if (query === "") return clients as Client[];
  return clients.filter((client) => searchTextOf(client).includes(query));
}

export const withoutLeadingAt = (handle: string) =>
  handle.startsWith("@") ? handle.slice(1) : handle;

export function clientContactLine(client: Client): string {
  const parts = [client.email, client.phone]
    .map((part) => (part ?? "").trim())
    .filter((part) => part !== "");
  if (parts.length > 0) return parts.join(" · ");
  const handle = withoutLeadingAt((client.instagramHandle ?? "").trim());
  return handle !== "" ? `@${handle}` : "No contact info";
}

/** The edit body: trimmed fields, blanks as null, the handle without its "@". */
export function clientEditBody(fields: {
  name: string;
  email: string;
  phone: string;
  instagramHandle: string;
}): Required<NewClient> {
  const orNull = (value: string) => (value.trim() === "" ? null : value.trim());
  const handle = withoutLeadingAt(fields.instagramHandle.trim());
  return {
    name: fields.name.trim(),
    email: orNull(fields.email),
    phone: orNull(fields.phone),
    instagramHandle: orNull(handle),
  };
}

/** Puts the client first, replacing its older entry. */
export function withClientFirst(clients: readonly Client[], client: Client): Client[] {
  return [client, ...clients.filter((entry) => entry._id !== client._id)];
}

/** Replaces the client's entry in place, or puts it first when the list lacks it. */
export function withClientReplaced(clients: readonly Client[], client: Client): Client[] {
  if (!clients.some((entry) => entry._id === client._id)) return [client, ...clients];
  return clients.map((entry) => (entry._id === client._id ? client : entry));
}

export const countLabel = (count: number, word: string) =>
  `${count} ${word}${count === 1 ? "" : "s"}`;

/** The count line of the Clients tab. */
export function clientsCountLine(options: {
  loading: boolean;
  shown: number;
  searching: boolean;
}): string {
  if (options.loading && options.shown === 0) return "Loading…";
  if (options.searching) return options.shown === 0 ? "No matches" : `${options.shown} found`;
  return options.shown === 0 ? "No clients" : countLabel(options.shown, "client");
}
