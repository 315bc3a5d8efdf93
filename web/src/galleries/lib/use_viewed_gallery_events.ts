// Which galleries the user has opened, kept in the store: new galleries not yet opened are
// marked in the list and counted on the sidebar.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { log, storeGet, storeSet } from "../../lib";
import type { GalleryGroup } from "./gallery_groups";

export const VIEWED_GALLERIES_KEY = "viewed_gallery_event_ids";

export interface ViewedGalleryEvents {
  badgeCount: number;
  markViewed: (eventId: string) => void;
  markAllNewViewed: () => void;
  isEventUnviewed: (eventId: string, status: string) => boolean;
}

function readIds(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

export function useViewedGalleryEvents(groups: readonly GalleryGroup[]): ViewedGalleryEvents {
  const [viewed, setViewed] = useState<Set<string> | null>(null);
  const viewedRef = useRef<Set<string> | null>(null);
  const groupsRef = useRef(groups);
  groupsRef.current = groups;

  useEffect(() => {
    let live = true;
    storeGet<unknown>(VIEWED_GALLERIES_KEY)
      .then((value) => readIds(value))
      .catch(() => [] as string[])
      .then((ids) => {
        if (!live) return;
        // Ids marked before the store answered are kept.
        const set = new Set([...ids, ...(viewedRef.current ?? [])]);
        viewedRef.current = set;
        setViewed(set);
      });
    return () => {
      live = false;
    };
  }, []);

  const save = useCallback((next: Set<string>) => {
    viewedRef.current = next;
    setViewed(next);
    storeSet(VIEWED_GALLERIES_KEY, [...next]).catch((error: unknown) =>
      log.warn("selections", "could not save the viewed galleries", error),
    );
  }, []);

  const markViewed = useCallback(
    (eventId: string) => {
      const current = viewedRef.current ?? new Set<string>();
      if (current.has(eventId)) return;
      save(new Set([...current, eventId]));
    },
    [save],
  );

  const markAllNewViewed = useCallback(() => {
    const current = viewedRef.current ?? new Set<string>();
    const fresh = groupsRef.current
      .flatMap((g) => g.events)
      .filter((e) => e.status === "new" && !current.has(e.id))
      .map((e) => e.id);
    if (fresh.length > 0) save(new Set([...current, ...fresh]));
  }, [save]);

  const isEventUnviewed = useCallback(
    (eventId: string, status: string) =>
      viewed !== null && status === "new" && !viewed.has(eventId),
    [viewed],
  );

  const badgeCount = useMemo(() => {
    if (viewed === null) return 0;
    let count = 0;
    for (const g of groups)
      for (const e of g.events) if (e.status === "new" && !viewed.has(e.id)) count += 1;
    return count;
  }, [groups, viewed]);

  return { badgeCount, markViewed, markAllNewViewed, isEventUnviewed };
}
