// The Galleries area's first screen: every gallery of the studio grouped by booking, narrowed
// by scope, status, client, booking and search, sorted, with the loading, error and empty states.
import { memo, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Button, EmptyState, Spinner, useToast } from "../../../ui";
import type { GalleryListApi } from "../../lib/use_gallery_list";
import {
  DEFAULT_GALLERY_FILTERS,
  applyGalleryFilters,
  bookingOptionsForClient,
  filterGroupsByScope,
  galleryFilterOptions,
  hasActiveFilters,
  sharedOwnerNames,
  statusCounts,
  type GalleryFilters,
  type GalleryScope,
} from "../../lib/gallery_filters";
import { sortGalleryGroupsBy, type GalleryGroup } from "../../lib/gallery_groups";
import { galleryCardItem, type GalleryCardItem } from "../lib/cover";
import { countCardBuilt, countCardDraw } from "../lib/list_draws";
import { readSortMode, writeSortMode } from "../lib/sort_storage";
import { gallerySummary } from "../lib/summary";
import { GalleryCardGrid } from "./gallery_card_grid";
import { GalleryGroupCard } from "./gallery_group_card";
import { GalleriesToolbar } from "./galleries_toolbar";
import { GalleryPlaceholderArt, SearchEmptyArt, SharedEmptyArt, WarningArt } from "./gallery_art";

export interface GalleriesScreenProps extends Pick<
  GalleryListApi,
  | "groups"
  | "hasMore"
  | "setQuery"
  | "isLoading"
  | "isFetching"
  | "isLoadingMore"
  | "error"
  | "refresh"
  | "loadMore"
> {
  /** The search text as typed. */
  query: string;
  onSelect: (
    eventId: string,
    bookingId: string,
    info: { isShared: boolean; ownerName: string | null },
  ) => void;
  isEventUnviewed: (eventId: string, status: string) => boolean;
  onNewGallery?: () => void;
  onReturnToOrigin?: () => void;
  returnOriginLabel?: string;
  /** A studio the user works for is the workspace. */
  switched?: boolean;
}

const REFRESH_SETTLE_MS = 600;
const GRID = "grid grid-cols-[repeat(auto-fill,minmax(220px,1fr))] gap-4";

function useRefreshButton(refresh: () => Promise<string | null>) {
  const { showToast } = useToast();
  const [refreshing, setRefreshing] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);
  const run = async () => {
    setRefreshing(true);
    try {
      const failure = await refresh();
      if (failure) showToast(failure, "error");
      else showToast("Gallery refreshed");
    } finally {
      timer.current = setTimeout(() => setRefreshing(false), REFRESH_SETTLE_MS);
    }
  };
  return { refreshing, run };
}

// A group's card is built when its cell is drawn: an opened list of thousands of groups builds
// the few dozen cards in view.
const CardCell = memo(function CardCell({
  group,
  cardOf,
  onOpen,
}: {
  group: GalleryGroup;
  cardOf: (group: GalleryGroup) => GalleryCardItem | null;
  onOpen: (item: GalleryCardItem) => void;
}) {
  const item = cardOf(group);
  countCardDraw();
  return item ? <GalleryGroupCard item={item} onClick={() => onOpen(item)} /> : null;
});

export function GalleriesScreen(props: GalleriesScreenProps) {
  const { groups, query, switched = false, isEventUnviewed } = props;
  const [filters, setFilters] = useState<GalleryFilters>(DEFAULT_GALLERY_FILTERS);
  const [sortMode, setSortMode] = useState(readSortMode);
  const { refreshing, run: onRefresh } = useRefreshButton(props.refresh);

  const scope: GalleryScope = switched ? "all" : filters.scope;
  const inScope = useMemo(() => filterGroupsByScope(groups, scope), [groups, scope]);
  // The filter menus' choices are worked out when the menu opens.
  const filterOptions = useCallback(
    () => ({
      clients: galleryFilterOptions(inScope).clients,
      bookings: bookingOptionsForClient(inScope, filters.clientKey),
    }),
    [inScope, filters.clientKey],
  );
  const counts = useMemo(() => statusCounts(inScope), [inScope]);
  const sorted = useMemo(() => sortGalleryGroupsBy(groups, sortMode), [groups, sortMode]);
  // Filters keep the sorted order, so a keystroke sorts nothing; a status filter drops galleries,
  // which can change a group's newest one, so that list is sorted after filtering.
  const visible: GalleryGroup[] = useMemo(
    () =>
      filters.status === ""
        ? applyGalleryFilters(sorted, { ...filters, scope }, query)
        : sortGalleryGroupsBy(applyGalleryFilters(groups, { ...filters, scope }, query), sortMode),
    [groups, sorted, filters, scope, query, sortMode],
  );
  // A group keeps its card while it is unchanged, so a keystroke rebuilds no card.
  const cardOf = useMemo(() => {
    const made = new WeakMap<GalleryGroup, GalleryCardItem | null>();
    return (group: GalleryGroup) => {
      if (!made.has(group)) {
        countCardBuilt();
        made.set(group, galleryCardItem(group, isEventUnviewed));
      }
      return made.get(group) ?? null;
    };
  }, [isEventUnviewed]);
  const onSelect = useRef(props.onSelect);
  onSelect.current = props.onSelect;
  const openCard = useCallback(
    (item: GalleryCardItem) =>
      onSelect.current(item.primaryEvent.id, item.booking.id, {
        isShared: item.booking.is_shared,
        ownerName: item.booking.owner_name,
      }),
    [],
  );

  const filtered = hasActiveFilters(filters);
  const narrowed = filtered || query.trim() !== "";
  const eventCount = visible.reduce((n, g) => n + g.events.length, 0);
  const summary = gallerySummary({
    count: eventCount,
    narrowed,
    fetching: props.isFetching || props.isLoading,
    loadingMore: props.isLoadingMore,
  });
  const firstLoad = props.isLoading && groups.length === 0;
  const clearFilters = () => {
    setFilters((f) => ({ ...DEFAULT_GALLERY_FILTERS, scope: f.scope }));
    props.setQuery("");
  };
  const owners = scope === "shared" ? sharedOwnerNames(inScope) : [];

  return (
    <div className="flex min-h-full flex-col gap-5 px-8 py-6" data-testid="galleries-screen">
      <GalleriesToolbar
        query={query}
        setQuery={props.setQuery}
        disabled={firstLoad}
        filtersDisabled={groups.length === 0}
        refreshing={refreshing}
        onRefresh={() => void onRefresh()}
        onNewGallery={props.onNewGallery}
        onReturnToOrigin={props.onReturnToOrigin}
        returnOriginLabel={props.returnOriginLabel ?? "Back"}
        switched={switched}
        scope={filters.scope}
        onScopeChange={(next) =>
          setFilters((f) => ({ ...f, scope: next, clientKey: "", bookingId: "" }))
        }
        status={filters.status}
        onStatusChange={(status) => setFilters((f) => ({ ...f, status }))}
        counts={counts}
        summary={summary}
        showClear={filtered}
        onClear={() => setFilters((f) => ({ ...DEFAULT_GALLERY_FILTERS, scope: f.scope }))}
        filters={{
          clientKey: filters.clientKey,
          bookingId: filters.bookingId,
          options: filterOptions,
          onClientChange: (clientKey) =>
            setFilters((f) => {
              const keeps = bookingOptionsForClient(inScope, clientKey).some(
                (o) => o.value === f.bookingId,
              );
              return { ...f, clientKey, bookingId: keeps ? f.bookingId : "" };
            }),
          onBookingChange: (bookingId) => setFilters((f) => ({ ...f, bookingId })),
        }}
        sortMode={sortMode}
        onSortChange={(mode) => {
          setSortMode(mode);
          writeSortMode(mode);
        }}
      />
      {scope === "shared" && !switched && owners.length > 0 ? (
        <p className="-mt-2 text-[12px] text-nobra-gray-400">Shared by {owners.join(", ")}</p>
      ) : null}
      {firstLoad ? (
        <div className={GRID} aria-busy="true" data-testid="gallery-placeholders">
          {Array.from({ length: 6 }, (_, i) => (
            <div
              key={i}
              className="overflow-hidden rounded-card bg-nobra-card ring-1 ring-nobra-border"
            >
              <div className="aspect-[4/3] animate-pulse bg-nobra-surface-2" />
              <div className="flex flex-col gap-2 px-3.5 py-3">
                <div className="h-3 w-2/3 animate-pulse rounded bg-nobra-surface-2" />
                <div className="h-2.5 w-1/2 animate-pulse rounded bg-nobra-surface-2" />
              </div>
            </div>
          ))}
        </div>
      ) : props.error && groups.length === 0 ? (
        <EmptyState
          className="flex-1"
          illustration={<WarningArt className="h-12 w-12 text-nobra-red" />}
          title="Failed to load"
          description={props.error}
          actionLabel="Try again"
          onAction={() => void props.refresh()}
        />
      ) : visible.length === 0 ? (
        narrowed ? (
          <EmptyState
            className="flex-1"
            illustration={<SearchEmptyArt className="h-12 w-12 text-nobra-gray-500" />}
            title="No matching galleries"
            description="Try adjusting your search or filters."
            actionLabel="Clear filters"
            onAction={clearFilters}
          />
        ) : scope === "shared" ? (
          <EmptyState
            className="flex-1"
            illustration={<SharedEmptyArt className="h-12 w-12 text-nobra-gray-500" />}
            title="No shared galleries yet"
            description="When a studio adds you to a booking, its galleries show up here."
          />
        ) : (
          <EmptyState
            className="flex-1"
            illustration={<GalleryPlaceholderArt className="h-12 w-12 text-nobra-gray-500" />}
            title="No galleries yet"
            description="Create a gallery and add photos to get started."
            actionLabel={scope === "mine" && props.onNewGallery ? "New gallery" : undefined}
            onAction={scope === "mine" ? props.onNewGallery : undefined}
          />
        )
      ) : (
        <GalleryCardGrid
          items={visible}
          renderCard={(group) => <CardCell group={group} cardOf={cardOf} onOpen={openCard} />}
        />
      )}
      {props.hasMore && visible.length > 0 ? (
        <div className="flex justify-center">
          <Button variant="secondary" onClick={props.loadMore} disabled={props.isLoadingMore}>
            {props.isLoadingMore ? (
              <>
                <Spinner /> Loading…
              </>
            ) : (
              "Load more"
            )}
          </Button>
        </div>
      ) : null}
    </div>
  );
}
