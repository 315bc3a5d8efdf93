import {
  initialPagedSearch,
  pagedSearchReducer,
  type PagedSearchEvent,
  type PagedSearchState,
} from "./paged_search";

const PAGE = 2;
const run = (events: PagedSearchEvent<string>[], from = initialPagedSearch<string>()) =>
  events.reduce<PagedSearchState<string>>(pagedSearchReducer, from);
const answered = (request: number, skip: number, rows: string[], returned = rows.length) =>
  ({ type: "answered", request, skip, rows, returned, pageSize: PAGE }) as const;
const failed = (request: number, skip: number, fallbackRows?: string[]) =>
  ({ type: "failed", request, skip, error: "Could not load", fallbackRows }) as const;
const requested = { type: "requested" } as const;

describe("pagedSearchReducer", () => {
  it.each<[string, PagedSearchEvent<string>[], Partial<PagedSearchState<string>>]>([
    [
      "a full first page says there may be more",
      [requested, answered(1, 0, ["a", "b"])],
      { rows: ["a", "b"], loading: false, hasMore: true, nextSkip: 2 },
    ],
    [
      "a short page says there is no more",
      [requested, answered(1, 0, ["a"])],
      { rows: ["a"], hasMore: false, nextSkip: 1 },
    ],
    [
      "the next page is appended, counting rows left out of the list",
      [requested, answered(1, 0, ["a"], 2), requested, answered(2, 2, ["c", "d"])],
      { rows: ["a", "c", "d"], hasMore: true, nextSkip: 4 },
    ],
    [
      "a new search replaces the list",
      [requested, answered(1, 0, ["a", "b"]), requested, answered(2, 0, ["z"])],
      { rows: ["z"], hasMore: false, nextSkip: 1 },
    ],
    [
      "an earlier search answering late is dropped",
      [requested, requested, answered(2, 0, ["new"]), answered(1, 0, ["old", "older"])],
      { rows: ["new"], loading: false, hasMore: false },
    ],
    [
      "an earlier search failing late is dropped",
      [requested, requested, answered(2, 0, ["new"]), failed(1, 0)],
      { rows: ["new"], error: null },
    ],
    [
      "a failed first page shows the fallback and offers no more",
      [requested, answered(1, 0, ["a", "b"]), requested, failed(2, 0, ["kept"])],
      { rows: ["kept"], error: "Could not load", hasMore: false, loading: false },
    ],
    [
      "a failed first page without a fallback shows nothing",
      [requested, failed(1, 0)],
      { rows: [], error: "Could not load" },
    ],
    [
      "a failed later page keeps the rows shown",
      [requested, answered(1, 0, ["a", "b"]), requested, failed(2, 2, ["ignored"])],
      { rows: ["a", "b"], error: "Could not load", hasMore: false },
    ],
    [
      "an answer clears the last failure",
      [requested, failed(1, 0), requested, answered(2, 0, ["a"])],
      { rows: ["a"], error: null },
    ],
  ])("%s", (_, events, expected) => {
    expect(run(events)).toMatchObject(expected);
  });

  it("is loading from a request until its own answer", () => {
    expect(run([requested]).loading).toBe(true);
    expect(run([requested, requested, answered(1, 0, ["a"])]).loading).toBe(true);
  });
});
