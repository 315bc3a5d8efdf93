// Reads a searched list page by page for a picker: `load(search)` starts again from the first
// page, `loadMore(search)` appends the next one, and only the latest request's answer shows.
import { useCallback, useReducer, useRef } from "react";
import { errorText } from "../lib/error_text";
import { initialPagedSearch, pagedSearchReducer, type PagedSearchState } from "../lib/paged_search";

export interface PagedSearchSource<T> {
  /** One page: the rows to show and how many the service returned before any were left out. */
  fetchPage: (search: string, skip: number) => Promise<{ rows: T[]; returned: number }>;
  pageSize: number;
  failureText: string;
  /** What a failed first page shows instead of nothing, e.g. a list already at hand. */
  fallback?: (search: string) => T[];
}

export interface PagedSearch<T> extends Omit<PagedSearchState<T>, "request" | "nextSkip"> {
  load: (search: string) => Promise<void>;
  loadMore: (search: string) => Promise<void>;
}

export function usePagedSearch<T>(source: PagedSearchSource<T>): PagedSearch<T> {
  const [state, dispatch] = useReducer(pagedSearchReducer<T>, undefined, initialPagedSearch<T>);
  // The latest source and state are read when a request starts, not when the hook was made.
  const sourceRef = useRef(source);
  sourceRef.current = source;
  const requestRef = useRef(0);
  const nextSkipRef = useRef(0);
  nextSkipRef.current = state.nextSkip;

  const fetchFrom = useCallback(async (search: string, skip: number) => {
    const { fetchPage, pageSize, failureText, fallback } = sourceRef.current;
    const request = ++requestRef.current;
    dispatch({ type: "requested" });
    try {
      const page = await fetchPage(search, skip);
      dispatch({ type: "answered", request, skip, pageSize, ...page });
    } catch (failure) {
      const error = errorText(failure, failureText);
      dispatch({ type: "failed", request, skip, error, fallbackRows: fallback?.(search) });
    }
  }, []);

  const load = useCallback((search: string) => fetchFrom(search, 0), [fetchFrom]);
  const loadMore = useCallback(
    (search: string) => fetchFrom(search, nextSkipRef.current),
    [fetchFrom],
  );
  const { rows, loading, error, hasMore } = state;
  return { rows, loading, error, hasMore, load, loadMore };
}
