// A searched list read from the service page by page: which answer still counts, and what the
// list shows after each one. Only the answer to the latest request is taken; a page that comes
// back full says there may be more.

export interface PagedSearchState<T> {
  rows: T[];
  loading: boolean;
  error: string | null;
  /** Where the next page starts: the rows the service returned so far, kept or not. */
  nextSkip: number;
  hasMore: boolean;
  /** The latest request; answers to earlier ones are dropped. */
  request: number;
}

export type PagedSearchEvent<T> =
  | { type: "requested" }
  | {
      type: "answered";
      request: number;
      skip: number;
      returned: number;
      rows: T[];
      pageSize: number;
    }
  | { type: "failed"; request: number; skip: number; error: string; fallbackRows?: T[] };

export function initialPagedSearch<T>(): PagedSearchState<T> {
  return { rows: [], loading: false, error: null, nextSkip: 0, hasMore: false, request: 0 };
}

export function pagedSearchReducer<T>(
  state: PagedSearchState<T>,
  event: PagedSearchEvent<T>,
): PagedSearchState<T> {
  switch (event.type) {
    case "requested":
      return { ...state, loading: true, request: state.request + 1 };
    case "answered":
      if (event.request !== state.request) return state;
      return {
        ...state,
        loading: false,
        error: null,
        rows: event.skip > 0 ? [...state.rows, ...event.rows] : event.rows,
        nextSkip: event.skip + event.returned,
        hasMore: event.returned >= event.pageSize,
      };
    case "failed":
      if (event.request !== state.request) return state;
      return {
        ...state,
        loading: false,
        error: event.error,
        hasMore: false,
        rows: event.skip > 0 ? state.rows : (event.fallbackRows ?? []),
      };
  }
}
