// The gallery list of the own studio or of a studio the user works for: a debounced search,
// numbered loads of which only the newest counts, a cache per search, and every page loaded in
// turn without a click. Collections created meanwhile are shown until the service lists them.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { listMembershipEvents, listSelections, log, type SelectionPage } from "../../lib";
import { errorText } from "../../ui";
import { clearGalleryCaches, galleryListCache } from "./gallery_caches";
import {
  GALLERY_PAGE_SIZE,
  addLocalCollection as withLocalCollection,
  galleryListKey,
  listsEvent,
  mergeGalleryGroups,
  sortGalleryGroups,
  toGalleryGroup,
  type GalleryGroup,
  type LocalCollection,
} from "./gallery_groups";
import { GroupReuse } from "./group_reuse";

export const GALLERY_SEARCH_DEBOUNCE_MS = 300;

/**
 * The search text as typed. Whoever holds the list does not redraw on a keystroke: only what
 * shows the text subscribes (`useGalleryQuery`).
 */
export interface GalleryQueryStore {
  get: () => string;
  subscribe: (listener: () => void) => () => void;
}

export interface GalleryListApi {
  groups: GalleryGroup[];
  total: number;
  hasMore: boolean;
  queryStore: GalleryQueryStore;
  setQuery: (query: string) => void;
  isLoading: boolean;
  isFetching: boolean;
  isLoadingMore: boolean;
  error: string | null;
  loadMore: () => void;
  /** Reloads from the service; answers the failure's message, or null once the list is fresh. */
  refresh: () => Promise<string | null>;
  addLocalCollection: (info: LocalCollection) => void;
}

interface ListState {
  groups: GalleryGroup[];
  total: number;
  hasMore: boolean;
  isLoading: boolean;
  isFetching: boolean;
  isLoadingMore: boolean;
  error: string | null;
}

const EMPTY: ListState = {
  groups: [],
  total: 0,
  hasMore: false,
  isLoading: false,
  isFetching: false,
  isLoadingMore: false,
  error: null,
};

const IDLE_FLAGS = { isLoading: false, isFetching: false, isLoadingMore: false };

interface LoadOptions {
  reset: boolean;
  silent?: boolean;
}

function fetchPage(membershipId: string | undefined, q: string, skip: number) {
  const query = { search: q || undefined, limit: GALLERY_PAGE_SIZE, skip };
  return membershipId ? listMembershipEvents(membershipId, query) : listSelections(query);
}

class QueryText implements GalleryQueryStore {
  private text = "";
  private readonly listeners = new Set<() => void>();

  get = (): string => this.text;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  set(text: string): void {
    if (text === this.text) return;
    this.text = text;
    for (const listener of [...this.listeners]) listener();
  }
}

export function useGalleryQuery(store: GalleryQueryStore): string {
  return useSyncExternalStore(store.subscribe, store.get);
}

const withLocals = (groups: GalleryGroup[], locals: Iterable<LocalCollection>) =>
  [...locals].reduce((result, info) => withLocalCollection(result, info), groups);

/**
 * `membershipId` undefined lists the own studio; null means the workspace is not ready (an
 * empty list that is loading, and no request).
 */
export function useGalleryList(membershipId: string | null | undefined): GalleryListApi {
  const [queryText] = useState(() => new QueryText());
  const debounceTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const [debounced, setDebounced] = useState("");
  const [state, setState] = useState<ListState>(() =>
    membershipId === null ? { ...EMPTY, isLoading: true } : EMPTY,
  );
  const stateRef = useRef(state);
  stateRef.current = state;
  const seq = useRef(0);
  const finishedOnce = useRef(false);
  const locals = useRef(new Map<string, LocalCollection>());
  const serviceIds = useRef(new Set<string>());
  /** The groups the service listed in the current listing, sorted. */
  const serviceGroups = useRef<GalleryGroup[]>([]);
  // While a quiet reload runs, the groups shown before it: those its pages have not listed yet
  // stay in view until its last page, so the list never drops to one page and grows back.
  const stale = useRef<GalleryGroup[] | null>(null);
  const reuse = useRef(new GroupReuse());
  const listKey = galleryListKey(membershipId, debounced);
  const context = useRef({ membershipId, q: debounced, key: listKey });
  context.current = { membershipId, q: debounced, key: listKey };

  const setQuery = useCallback(
    (text: string) => {
      queryText.set(text);
      clearTimeout(debounceTimer.current);
      debounceTimer.current = setTimeout(
        () => setDebounced(text.trim()),
        GALLERY_SEARCH_DEBOUNCE_MS,
      );
    },
    [queryText],
  );
  useEffect(() => () => clearTimeout(debounceTimer.current), []);

  const update = useCallback((patch: Partial<ListState>) => {
    stateRef.current = { ...stateRef.current, ...patch };
    setState(stateRef.current);
  }, []);

  const staleInView = useCallback(
    () => stale.current?.filter((group) => !serviceIds.current.has(group.booking.id)) ?? [],
    [],
  );

  const shownGroups = useCallback(() => {
    const kept = staleInView();
    const listed =
      kept.length > 0
        ? sortGalleryGroups([...serviceGroups.current, ...kept])
        : serviceGroups.current;
    return withLocals(listed, locals.current.values());
  }, [staleInView]);

  const writeCache = useCallback(() => {
    const { groups, total, hasMore } = stateRef.current;
    galleryListCache.set(context.current.key, {
      groups,
      total,
      hasMore,
      serviceBookingIds: [...serviceGroups.current, ...staleInView()].map((g) => g.booking.id),
      ts: Date.now(),
    });
  }, [staleInView]);

  const load = useCallback(
    async ({ reset, silent = finishedOnce.current }: LoadOptions): Promise<string | null> => {
      const { membershipId: m, q } = context.current;
      if (m === null) return null;
      const who = m ?? "own";
      log.info("selections", `load start membership=${who} reset=${reset}`);
      const mine = ++seq.current;
      if (reset) stale.current = silent ? [...serviceGroups.current, ...staleInView()] : null;
      const skip = reset ? 0 : serviceIds.current.size;
      update({
        isLoading: reset && !silent,
        isFetching: reset && silent,
        isLoadingMore: !reset,
        ...(silent ? {} : { error: null }),
      });
      let page: SelectionPage;
      try {
        page = await fetchPage(m, q, skip);
      } catch (error) {
        if (mine !== seq.current) return null;
        const message = errorText(error) || "Failed to load selections";
        log.warn("selections", `load FAILED membership=${who} error=${message}`);
        finishedOnce.current = true;
        if (!reset) {
          // The groups shown stay; the error stops the paging until "Load more" asks again.
          update({ ...IDLE_FLAGS, error: message });
        } else if (silent) {
          stale.current = null;
          update(IDLE_FLAGS);
        } else {
          serviceGroups.current = [];
          serviceIds.current = new Set();
          update({ ...IDLE_FLAGS, error: message, groups: [], total: 0, hasMore: false });
        }
        return message;
      }
      if (mine !== seq.current) {
        log.info("selections", `load STALE membership=${who}`);
        return null;
      }
      const answer = page.items.map((item) => reuse.current.take(toGalleryGroup(item)));
      log.info(
        "selections",
        `load ok membership=${who} items=${answer.length} names=${answer.map((g) => g.booking.name).join("|")}`,
      );
      for (const id of [...locals.current.keys()]) {
        if (listsEvent(answer, id)) locals.current.delete(id);
      }
      const before = serviceIds.current.size;
      if (reset) serviceIds.current = new Set();
      for (const g of answer) serviceIds.current.add(g.booking.id);
      // A further page that adds no group would be asked for again and again: stop there.
      const stalled = !reset && serviceIds.current.size === before;
      serviceGroups.current = reset
        ? sortGalleryGroups(answer)
        : sortGalleryGroups(mergeGalleryGroups(serviceGroups.current, answer));
      const more = page.has_more && !stalled;
      if (!more) stale.current = null;
      finishedOnce.current = true;
      update({
        ...IDLE_FLAGS,
        error: null,
        groups: shownGroups(),
        total: page.total,
        hasMore: more,
      });
      writeCache();
      return null;
    },
    [update, writeCache, shownGroups, staleInView],
  );

  const lastMembership = useRef(membershipId);
  useEffect(() => {
    if (lastMembership.current !== membershipId) {
      lastMembership.current = membershipId;
      locals.current.clear();
      reuse.current.clear();
      finishedOnce.current = false;
    }
    stale.current = null;
    if (membershipId === null) {
      seq.current += 1;
      serviceIds.current = new Set();
      serviceGroups.current = [];
      update({ ...EMPTY, isLoading: true });
      return;
    }
    const cached = galleryListCache.get(galleryListKey(membershipId, debounced));
    if (cached) {
      serviceIds.current = new Set(cached.serviceBookingIds);
      serviceGroups.current = cached.groups.filter((g) => serviceIds.current.has(g.booking.id));
      update({
        ...IDLE_FLAGS,
        groups: cached.groups,
        total: cached.total,
        hasMore: cached.hasMore,
        error: null,
      });
      void load({ reset: true, silent: true });
    } else {
      void load({ reset: true, silent: false });
    }
  }, [membershipId, debounced, load, update]);

  // The whole list arrives page after page while nothing else is loading.
  // A quick answer can leave every flag as it was, so each answered page (new groups) counts too.
  const { isLoading, isFetching, isLoadingMore, hasMore, error, groups } = state;
  useEffect(() => {
    if (membershipId === null || isLoading || isFetching || isLoadingMore) return;
    if (hasMore && !error) void load({ reset: false, silent: true });
  }, [membershipId, isLoading, isFetching, isLoadingMore, hasMore, error, groups, load]);

  const loadMore = useCallback(() => {
    const s = stateRef.current;
    if (s.isLoading || s.isFetching || s.isLoadingMore) return;
    void load({ reset: false, silent: false });
  }, [load]);

  const refresh = useCallback(async () => {
    clearGalleryCaches();
    return load({ reset: true });
  }, [load]);

  const addLocalCollection = useCallback(
    (info: LocalCollection) => {
      locals.current.set(info.eventId, info);
      const s = stateRef.current;
      const listed = listsEvent(s.groups, info.eventId);
      update({
        groups: withLocalCollection(s.groups, info),
        total: listed ? s.total : s.total + 1,
      });
      writeCache();
    },
    [update, writeCache],
  );

  return { ...state, queryStore: queryText, setQuery, loadMore, refresh, addLocalCollection };
}
