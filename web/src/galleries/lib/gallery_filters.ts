// What the gallery list shows of the loaded groups: the scope (own or shared), the client,
// booking and status filters, the local search, and the options the filter menus offer.
import {
  GALLERY_STATUS_LABELS,
  SELECTION_STATUSES,
  capitalizeWords,
  type GalleryGroup,
  type SelectionStatus,
} from "./gallery_groups";

export type GalleryScope = "mine" | "shared" | "all";

export interface GalleryFilters {
  scope: GalleryScope;
  /** A client's trimmed, lower-case name; empty for none. */
  clientKey: string;
  bookingId: string;
  status: SelectionStatus | "";
}

export const DEFAULT_GALLERY_FILTERS: GalleryFilters = {
  scope: "mine",
  clientKey: "",
  bookingId: "",
  status: "",
};

export interface FilterOption {
  value: string;
  label: string;
}

export function filterGroupsByScope(
  groups: readonly GalleryGroup[],
  scope: GalleryScope,
  switched = false,
): GalleryGroup[] {
  if (switched || scope === "all") return [...groups];
  const shared = scope === "shared";
  return groups.filter((g) => g.booking.is_shared === shared);
}

const clientKeyOf = (group: GalleryGroup) => (group.booking.client_name ?? "").trim().toLowerCase();

const byLabel = (a: FilterOption, b: FilterOption) => a.label.localeCompare(b.label);

function bookingOptions(groups: readonly GalleryGroup[]): FilterOption[] {
  const names = new Map<string, string>();
  for (const g of groups) if (!names.has(g.booking.id)) names.set(g.booking.id, g.booking.name);
  return [...names].map(([value, name]) => ({ value, label: capitalizeWords(name) })).sort(byLabel);
}

export interface GalleryFilterOptions {
  clients: FilterOption[];
  bookings: FilterOption[];
  statuses: FilterOption[];
}

/** The filter menus' choices, from the groups in scope. */
export function galleryFilterOptions(groups: readonly GalleryGroup[]): GalleryFilterOptions {
  const clients = new Map<string, string>();
  for (const g of groups) {
    const name = (g.booking.client_name ?? "").trim();
    const key = name.toLowerCase();
    if (name !== "" && !clients.has(key)) clients.set(key, name);
  }
  return {
    clients: [...clients]
      .map(([value, name]) => ({ value, label: capitalizeWords(name) }))
      .sort(byLabel),
    bookings: bookingOptions(groups),
    statuses: SELECTION_STATUSES.map((s) => ({ value: s, label: GALLERY_STATUS_LABELS[s] })),
  };
}

/** The booking choices for one client (all bookings when no client is chosen). */
export function bookingOptionsForClient(
  groups: readonly GalleryGroup[],
  clientKey: string,
): FilterOption[] {
  return bookingOptions(
    clientKey === "" ? groups : groups.filter((g) => clientKeyOf(g) === clientKey),
  );
}

// Each group's searched texts in lower case, worked out once: a keystroke searches thousands of
// groups. Groups are never edited once listed.
const searchTexts = new WeakMap<GalleryGroup, string[]>();

function searchTextsOf(group: GalleryGroup): string[] {
  let texts = searchTexts.get(group);
  if (!texts) {
    texts = [
      group.booking.name,
      group.booking.client_name,
      group.booking.booking_code,
      ...group.events.map((e) => e.name),
    ].map((t) => (t ?? "").toLowerCase());
    searchTexts.set(group, texts);
  }
  return texts;
}

/** Whether the lower-case search is in the booking, client, code or any gallery name. */
export function groupMatchesSearch(group: GalleryGroup, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (needle === "") return true;
  return searchTextsOf(group).some((t) => t.includes(needle));
}

/** Scope, client, booking, status (per gallery) and search; groups left empty are dropped. */
export function applyGalleryFilters(
  groups: readonly GalleryGroup[],
  filters: GalleryFilters,
  query = "",
): GalleryGroup[] {
  return filterGroupsByScope(groups, filters.scope)
    .filter((g) => filters.clientKey === "" || clientKeyOf(g) === filters.clientKey)
    .filter((g) => filters.bookingId === "" || g.booking.id === filters.bookingId)
    .map((g) =>
      filters.status === ""
        ? g
        : { ...g, events: g.events.filter((e) => e.status === filters.status) },
    )
    .filter((g) => groupMatchesSearch(g, query))
    .filter((g) => g.events.length > 0);
}

export const hasActiveFilters = (filters: GalleryFilters) =>
  filters.clientKey !== "" || filters.bookingId !== "" || filters.status !== "";

/** Counts per status of the groups in scope, and of all their galleries. */
export function statusCounts(
  groups: readonly GalleryGroup[],
): Record<SelectionStatus | "all", number> {
  const counts = { all: 0, new: 0, pending: 0, ready: 0, edited: 0, delivered: 0 };
  for (const g of groups) {
    for (const e of g.events) {
      counts.all += 1;
      if (e.status in counts && e.status !== "all") counts[e.status as SelectionStatus] += 1;
    }
  }
  return counts;
}

/** The names of the studios that shared the groups, title-cased, each once. */
export function sharedOwnerNames(groups: readonly GalleryGroup[]): string[] {
  const names = new Set<string>();
  for (const g of groups) {
    const owner = capitalizeWords(g.booking.owner_name);
    if (g.booking.is_shared && owner !== "") names.add(owner);
  }
  return [...names];
}
