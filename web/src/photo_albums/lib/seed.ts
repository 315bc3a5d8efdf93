// What another area hands the album screen to start from (a booking, a collection, the client's
// picks), turned into the creation flow's starting values.
import type { Moments } from "../../lib";
import { pagesNeededForPhotos } from "../../albums";

export interface AlbumCreateConfig {
  bookingId: string;
  sourceEventId?: string;
  moments?: unknown;
}

export interface MomentsSeed {
  count: number;
  title: string | null;
}

export interface SeededStart {
  bookingId: string;
  sourceEventIds: string[];
  lockedSourceEventId: string | null;
  photoCount: number | null;
  maxPages: number;
  momentsSeed: MomentsSeed | null;
  pickedIds: string[];
}

const idsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === "string" && v !== "") : [];

/** The picks' photo ids when the record names any; anything else is no picks. */
export function picksOf(
  moments: unknown,
): Pick<Moments, "photo_ids" | "event_ids" | "title"> | null {
  if (!moments || typeof moments !== "object") return null;
  const record = moments as Record<string, unknown>;
  const photoIds = idsOf(record.photo_ids);
  if (photoIds.length === 0) return null;
  return {
    photo_ids: photoIds,
    event_ids: idsOf(record.event_ids),
    title: typeof record.title === "string" ? record.title : null,
  };
}

export function seededStart(config: AlbumCreateConfig, currentMaxPages: number): SeededStart {
  const start: SeededStart = {
    bookingId: config.bookingId,
    sourceEventIds: config.sourceEventId ? [config.sourceEventId] : [],
    lockedSourceEventId: config.sourceEventId ?? null,
    photoCount: null,
    maxPages: currentMaxPages,
    momentsSeed: null,
    pickedIds: [],
  };
  const picks = picksOf(config.moments);
  if (!picks) return start;
  const count = picks.photo_ids.length;
  return {
    ...start,
    sourceEventIds: picks.event_ids.length > 0 ? picks.event_ids : start.sourceEventIds,
    photoCount: count,
    maxPages: Math.max(currentMaxPages, pagesNeededForPhotos(count)),
    momentsSeed: { count, title: picks.title ?? null },
    pickedIds: picks.photo_ids,
  };
}

export function momentsBanner(seed: MomentsSeed): string {
  return `Your client's picks · ${seed.count} photo${seed.count === 1 ? "" : "s"}, all going in`;
}
