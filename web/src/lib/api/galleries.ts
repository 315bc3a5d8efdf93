import { resolveMediaUrl } from "../media_links";
import { buildQuery, searchParam } from "./query";
import { getJson } from "./json";
import type { SelectionGroup, SelectionPage, ServiceRecord } from "./records";

export interface SelectionsQuery {
  status?: string;
  search?: string;
  limit?: number;
  skip?: number;
}

function normalizeSelectionGroup(group: SelectionGroup): SelectionGroup {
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

/** A page of gallery groups from either answer form of the service. */
export function selectionPage(answer: unknown, query: SelectionsQuery): SelectionPage {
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

export async function listSelections(query: SelectionsQuery = {}): Promise<SelectionPage> {
  const params = buildQuery({
    status: query.status,
    q: searchParam(query.search),
    limit: query.limit,
    skip: query.skip,
  });
  return selectionPage(await getJson<unknown>(`/selections${params}`), query);
}
