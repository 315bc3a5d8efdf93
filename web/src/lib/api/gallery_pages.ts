// Gallery answers made into the shapes the screens read: pages of gallery groups (from either
// answer form of the service) and the empty gallery of a collection the service has none for.
import { resolveMediaUrl } from "../media_links";
import type { Selection, SelectionGroup, SelectionPage } from "./galleries";
import type { ServiceRecord } from "./records";

export interface PageQuery {
  search?: string;
  limit?: number;
  skip?: number;
}

export function normalizeSelectionGroup(group: SelectionGroup): SelectionGroup {
  const booking = (group.booking ?? {}) as ServiceRecord;
  const avatar = booking.client_avatar_url;
  return {
    ...group,
    booking: {
      ...booking,
      client_avatar_url: resolveMediaUrl(typeof avatar === "string" ? avatar : null),
    },
    events: Array.isArray(group.events) ? group.events : [],
  };
}

function groupMatches(group: SelectionGroup, needle: string): boolean {
  const booking = group.booking as ServiceRecord;
  const texts = [
    booking.name,
    booking.client_name,
    booking.booking_code,
    ...group.events.map((e) => e.name),
  ];
  return texts.some((text) => typeof text === "string" && text.toLowerCase().includes(needle));
}

/** A page of gallery groups; a list answer (the older form) is filtered and paged here. */
export function selectionPage(answer: unknown, query: PageQuery): SelectionPage {
  if (Array.isArray(answer)) {
    const needle = query.search?.trim().toLowerCase() ?? "";
    const groups = (answer as SelectionGroup[])
      .map(normalizeSelectionGroup)
      .filter((group) => needle === "" || groupMatches(group, needle));
    const skip = query.skip ?? 0;
    const items = groups.slice(skip, query.limit === undefined ? undefined : skip + query.limit);
    return { items, total: groups.length, has_more: skip + items.length < groups.length };
  }
  const record = (answer ?? {}) as { total?: unknown; has_more?: unknown; items?: unknown };
  const items = Array.isArray(record.items) ? (record.items as SelectionGroup[]) : [];
  return {
    total: typeof record.total === "number" ? record.total : items.length,
    has_more: record.has_more === true,
    items: items.map(normalizeSelectionGroup),
  };
}

export interface PlaceholderNames {
  bookingId?: string | null;
  eventTitle?: string;
  bookingName?: string;
  clientName?: string;
}

export function placeholderSelection(eventId: string, names: PlaceholderNames = {}): Selection {
  return {
    _id: eventId,
    booking_id: names.bookingId ?? null,
    client_name: names.clientName ?? "",
    client_avatar_url: null,
    booking_name: names.bookingName ?? "",
    booking_code: "",
    event_title: names.eventTitle,
    selection_status: "new",
    selection_limit: 0,
    selection_locked: false,
    color_theme: null,
    total_photos: 0,
    selected_count: 0,
    delivered_at: "",
    selection_submitted_at: null,
    skipped_count: 0,
    files: [],
  };
}

/** An error whose message says the record is not there. */
export function isNotFoundError(error: unknown): boolean {
  const message = (error instanceof Error ? error.message : String(error)).toLowerCase();
  return message.includes("404") || message.includes("not found");
}
