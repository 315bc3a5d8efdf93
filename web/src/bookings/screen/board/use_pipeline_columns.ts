// The board's data: the cached columns at once, then a load (silent once anything was shown),
// optimistic moves confirmed by the service, and the cancel hooks' snapshot and restore.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  fetchBookingGroup,
  fetchBookingSearch,
  invalidateBookingCaches,
  peekBookingGroup,
  peekBookingSearch,
  setBookingGroup,
  setBookingSearch,
  updateBookingStatus,
  type Booking,
} from "../../../lib";
import { useToast, errorText } from "../../../ui";
import { BOOKING_GROUP_LABELS, PIPELINE_GROUPS, type PipelineGroup } from "../../lib";
import {
  columnsFromGroups,
  columnsFromSearch,
  emptyColumns,
  movedColumns,
  optimisticGroupStatus,
  withBookingPutBack,
  withoutBooking,
  withStatus,
  type BoardColumns,
} from "./board_columns";

export const PAGE_SIZE = 100;
export const FAILED_MOVE_MS = 2000;

function cachedColumns(query: string): BoardColumns | null {
  if (query) {
    const hits = peekBookingSearch(query);
    return hits ? columnsFromSearch(hits) : null;
  }
  const groups = Object.fromEntries(
    PIPELINE_GROUPS.map((group) => [group, peekBookingGroup(group)]),
  ) as Partial<Record<PipelineGroup, Booking[]>>;
  return PIPELINE_GROUPS.some((group) => groups[group]) ? columnsFromGroups(groups) : null;
}

async function loadColumns(query: string): Promise<BoardColumns> {
  if (query) {
    const hits = await fetchBookingSearch(query, PAGE_SIZE);
    setBookingSearch(query, hits);
    return columnsFromSearch(hits);
  }
  const lists = await Promise.all(
    PIPELINE_GROUPS.map((group) => fetchBookingGroup(group, PAGE_SIZE)),
  );
  const groups: Partial<Record<PipelineGroup, Booking[]>> = {};
  PIPELINE_GROUPS.forEach((group, i) => {
    setBookingGroup(group, lists[i]);
    groups[group] = lists[i];
  });
  return columnsFromGroups(groups);
}

export function usePipelineColumns(
  refreshToken: number,
  query: string,
  onBookingsChanged: () => void,
) {
  const { showToast } = useToast();
  const [columns, setColumnsState] = useState<BoardColumns>(
    () => cachedColumns(query) ?? emptyColumns(),
  );
  const [loading, setLoading] = useState(() => cachedColumns(query) === null);
  const [movingId, setMovingId] = useState<string | null>(null);
  const [failedId, setFailedId] = useState<string | null>(null);
  const columnsRef = useRef(columns);
  const shownOnce = useRef(!loading);
  const changed = useRef(onBookingsChanged);
  changed.current = onBookingsChanged;

  // Counts the moves and cancels shown: a load asked for before one of them answers with the
  // board as it was, so its answer is dropped rather than undoing the change on screen.
  const edits = useRef(0);

  const setColumns = useCallback((next: BoardColumns | ((was: BoardColumns) => BoardColumns)) => {
    const value = typeof next === "function" ? next(columnsRef.current) : next;
    columnsRef.current = value;
    setColumnsState(value);
  }, []);

  useEffect(() => {
    let live = true;
    const cached = cachedColumns(query);
    if (cached) {
      setColumns(cached);
      setLoading(false);
      shownOnce.current = true;
    }
    const silent = shownOnce.current;
    const editsBefore = edits.current;
    loadColumns(query)
      .then(
        (loaded) => {
          if (live && edits.current === editsBefore) setColumns(loaded);
        },
        () => {
          if (live && !silent) showToast("Could not load pipeline", "error");
        },
      )
      .finally(() => {
        if (!live) return;
        shownOnce.current = true;
        setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [refreshToken, query, setColumns, showToast]);

  const failedTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(
    () => () => {
      if (failedTimer.current) clearTimeout(failedTimer.current);
    },
    [],
  );

  const moveBooking = useCallback(
    async (booking: Booking, target: PipelineGroup) => {
      const id = booking._id as string;
      const before = columnsRef.current;
      const next = movedColumns(before, id, target);
      if (!next) return;
      edits.current += 1;
      setColumns(next);
      setMovingId(id);
      try {
        const answer = await updateBookingStatus(id, target);
        const status =
          typeof answer?.status === "string"
            ? answer.status
            : typeof answer?.booking?.status === "string"
              ? answer.booking.status
              : optimisticGroupStatus(target);
        setColumns((now) => withStatus(now, id, status));
        showToast(`Moved to ${BOOKING_GROUP_LABELS[target]}`);
        invalidateBookingCaches(id);
        changed.current();
      } catch (failure) {
        setColumns((now) => withBookingPutBack(now, before, id));
        showToast(errorText(failure, "Could not move booking"), "error");
        setFailedId(id);
        if (failedTimer.current) clearTimeout(failedTimer.current);
        failedTimer.current = setTimeout(() => {
          setFailedId((current) => (current === id ? null : current));
        }, FAILED_MOVE_MS);
      } finally {
        setMovingId((current) => (current === id ? null : current));
      }
    },
    [setColumns, showToast],
  );

  const takeOut = useCallback(
    (booking: Booking) => {
      const before = columnsRef.current;
      edits.current += 1;
      setColumns(withoutBooking(before, booking._id as string));
      return before;
    },
    [setColumns],
  );

  const putBack = useCallback(
    (booking: Booking, snapshot: BoardColumns | undefined) => {
      if (snapshot) setColumns((now) => withBookingPutBack(now, snapshot, booking._id as string));
    },
    [setColumns],
  );

  return { columns, loading, movingId, failedId, moveBooking, takeOut, putBack };
}
