// The gallery list's records and the operations on them: galleries grouped by booking, merged
// page by page, sorted, and collections the service may not list yet put in their place.
import type { SelectionGroup } from "../../lib";

export type SelectionStatus = "new" | "pending" | "ready" | "edited" | "delivered";

export const SELECTION_STATUSES: readonly SelectionStatus[] = [
  "new",
  "pending",
  "ready",
  "edited",
  "delivered",
];

export const GALLERY_STATUS_LABELS: Record<SelectionStatus, string> = {
  new: "New",
  pending: "Pending",
  ready: "Ready for edit",
  edited: "Edited",
  delivered: "Delivered",
};

export interface AlbumCover {
  storage_key: string;
  file_name?: string | null;
  poster_storage_key?: string | null;
  focal_x?: number | null;
  focal_y?: number | null;
}

export interface GalleryEvent {
  id: string;
  name: string;
  total_photos: number;
  selected_count: number;
  status: string;
  delivered_at: string | null;
  selection_limit: number;
  selection_locked: boolean;
  selection_submitted_at: string | null;
  updated_at: string | null;
  sort_order?: number | null;
  album_cover?: AlbumCover | null;
}

export interface GalleryBooking {
  id: string;
  name: string;
  date: string | null;
  booking_code: string;
  client_name: string | null;
  client_avatar_url: string | null;
  is_shared: boolean;
  owner_name: string | null;
}

export interface GalleryGroup {
  booking: GalleryBooking;
  events: GalleryEvent[];
}

/** A collection created since the program started, which the service may not list yet. */
export interface LocalCollection {
  eventId: string;
  eventTitle: string;
  bookingId: string;
  bookingName: string;
  clientName?: string | null;
  bookingDate?: string | null;
  bookingCode?: string | null;
  clientAvatarUrl?: string | null;
  isShared?: boolean;
  ownerName?: string | null;
}

export const GALLERY_PAGE_SIZE = 20;

const textOr = <T>(value: unknown, fallback: T): string | T =>
  typeof value === "string" ? value : fallback;
const numberOr = (value: unknown, fallback: number): number =>
  typeof value === "number" && Number.isFinite(value) ? value : fallback;

function albumCoverOf(value: unknown): AlbumCover | null {
  if (!value || typeof value !== "object") return null;
  const cover = value as Record<string, unknown>;
  const key = textOr(cover.storage_key, "");
  if (!key) return null;
  return {
    storage_key: key,
    file_name: textOr(cover.file_name, null),
    poster_storage_key: textOr(cover.poster_storage_key, null),
    focal_x: typeof cover.focal_x === "number" ? cover.focal_x : null,
    focal_y: typeof cover.focal_y === "number" ? cover.focal_y : null,
  };
}

/** A group of the service's answer in the list's own shape; missing fields get plain defaults. */
export function toGalleryGroup(group: SelectionGroup): GalleryGroup {
  const b = group.booking as Record<string, unknown>;
  return {
    booking: {
      id: String(b.id ?? b._id ?? ""),
      name: textOr(b.name, ""),
      date: textOr(b.date, null),
      booking_code: textOr(b.booking_code, ""),
      client_name: textOr(b.client_name, null),
      client_avatar_url: textOr(b.client_avatar_url, null),
      is_shared: b.is_shared === true,
      owner_name: textOr(b.owner_name, null),
    },
    events: group.events.map((raw) => {
      const e = raw as Record<string, unknown>;
      return {
        id: String(e.id ?? e._id ?? ""),
        name: textOr(e.name, ""),
        total_photos: numberOr(e.total_photos, 0),
        selected_count: numberOr(e.selected_count, 0),
        status: textOr(e.status, "new"),
        delivered_at: textOr(e.delivered_at, null),
        selection_limit: numberOr(e.selection_limit, 0),
        selection_locked: e.selection_locked === true,
        selection_submitted_at: textOr(e.selection_submitted_at, null),
        updated_at: textOr(e.updated_at, null),
        sort_order: typeof e.sort_order === "number" ? e.sort_order : null,
        album_cover: albumCoverOf(e.album_cover),
      };
    }),
  };
}

/** The list cache's key: the workspace ("own" or the membership) and the trimmed search. */
export function galleryListKey(membershipId: string | null | undefined, query: string): string {
  const q = query.trim();
  return `${membershipId ?? "own"}:${q === "" ? "__all__" : q}`;
}

export function placeholderGalleryEvent(info: LocalCollection, now = new Date()): GalleryEvent {
  return {
    id: info.eventId,
    name: info.eventTitle,
    total_photos: 0,
    selected_count: 0,
    status: "new",
    delivered_at: null,
    selection_limit: 0,
    selection_locked: false,
    selection_submitted_at: null,
    updated_at: now.toISOString(),
  };
}

/** The groups with the local collection in its booking's group, or a new group first. */
export function addLocalCollection(
  groups: readonly GalleryGroup[],
  info: LocalCollection,
  now = new Date(),
): GalleryGroup[] {
  const index = groups.findIndex((g) => g.booking.id === info.bookingId);
  if (index >= 0) {
    const group = groups[index];
    if (group.events.some((e) => e.id === info.eventId)) return [...groups];
    const next = [...groups];
    next[index] = { ...group, events: [placeholderGalleryEvent(info, now), ...group.events] };
    return next;
  }
  const group: GalleryGroup = {
    booking: {
      id: info.bookingId,
      name: info.bookingName,
      date: info.bookingDate || now.toISOString(),
      booking_code: info.bookingCode ?? "",
      client_name: info.clientName ?? null,
      client_avatar_url: info.clientAvatarUrl ?? null,
      is_shared: info.isShared === true,
      owner_name: info.ownerName ?? null,
    },
    events: [placeholderGalleryEvent(info, now)],
  };
  return [group, ...groups];
}

/** Whether any group of the list holds the gallery. */
export const listsEvent = (groups: readonly GalleryGroup[], eventId: string) =>
  groups.some((g) => g.events.some((e) => e.id === eventId));

/** Groups keyed by booking in order of first appearance; later ones add only new galleries. */
export function mergeGalleryGroups(
  a: readonly GalleryGroup[],
  b: readonly GalleryGroup[],
): GalleryGroup[] {
  // A group that gains no gallery stays the same object, so what was drawn from it is kept.
  const merged = new Map<string, GalleryGroup>();
  for (const group of [...a, ...b]) {
    const known = merged.get(group.booking.id);
    if (!known) {
      merged.set(group.booking.id, group);
      continue;
    }
    const ids = new Set(known.events.map((e) => e.id));
    const added = group.events.filter((event) => !ids.has(event.id) && ids.add(event.id));
    if (added.length > 0) {
      merged.set(group.booking.id, { ...known, events: [...known.events, ...added] });
    }
  }
  return [...merged.values()];
}

const timeOf = (value: string | null | undefined): number => {
  const ms = value ? Date.parse(value) : NaN;
  return Number.isNaN(ms) ? 0 : ms;
};

// One collator for every name comparison: the list sorts thousands of names.
const byName = new Intl.Collator().compare;

function sortEvents(events: readonly GalleryEvent[]): GalleryEvent[] {
  return [...events].sort(
    (a, b) => timeOf(b.updated_at) - timeOf(a.updated_at) || byName(a.name, b.name),
  );
}

interface OrderedGroup {
  group: GalleryGroup;
  /** The newest gallery's update time. */
  time: number;
}

// Each group with its galleries in order, kept per group: sorting the same groups again (each
// keystroke of a search, each opening of the list) hands back the same objects, so nothing
// drawn from them is built again. Groups are never edited once listed.
const orderedGroups = new WeakMap<GalleryGroup, OrderedGroup>();

function ordered(group: GalleryGroup): OrderedGroup {
  let entry = orderedGroups.get(group);
  if (!entry) {
    const events = sortEvents(group.events);
    entry = {
      group: { ...group, events },
      time: Math.max(0, events.length ? timeOf(events[0].updated_at) : 0),
    };
    // A group already in order gives itself.
    orderedGroups.set(group, entry);
    orderedGroups.set(entry.group, entry);
  }
  return entry;
}

/** Galleries newest first within each group; groups by their newest gallery (stable on ties). */
export function sortGalleryGroups(groups: readonly GalleryGroup[]): GalleryGroup[] {
  // Positions are sorted rather than copies of the entries: thousands of groups are sorted on
  // every page that arrives and every opening of the list.
  const entries = groups.map(ordered);
  return entries
    .map((_, index) => index)
    .sort((a, b) => entries[b].time - entries[a].time || a - b)
    .map((index) => entries[index].group);
}

export type GallerySortMode = "default" | "recent" | "name";

export const GALLERY_SORT_LABELS: Record<"default" | "name", string> = {
  default: "Recently updated",
  name: "Client name (A–Z)",
};

export const GALLERY_SORT_KEY = "nobra_gallery_sort";

export function parseSortMode(value: string | null | undefined): GallerySortMode {
  return value === "recent" || value === "name" ? value : "default";
}

const groupSortName = (g: GalleryGroup) => (g.booking.client_name ?? "").trim() || g.booking.name;

export function sortGalleryGroupsBy(
  groups: readonly GalleryGroup[],
  mode: GallerySortMode,
): GalleryGroup[] {
  if (mode !== "name") return sortGalleryGroups(groups);
  return groups
    .map((g) => ordered(g).group)
    .sort((a, b) => byName(groupSortName(a), groupSortName(b)));
}

export { capitalizeWords } from "../../ui";
