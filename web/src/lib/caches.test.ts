import {
  cacheKeys,
  cachedResource,
  clearQueryCache,
  fetchBookingDetail,
  fetchBookingGroup,
  fetchBookingSearch,
  fetchHomeSelections,
  fetchOwnBookings,
  homeCache,
  homeCacheKeys,
  invalidateBookingCaches,
  invalidateClientCaches,
  peekBookingDetail,
  peekBookingGroup,
  peekBookingSearch,
  queryCache,
  setBookingGroup,
  setBookingSearch,
  setBookingsMembership,
} from "./caches";
import { QueryCache } from "./query_cache";
import { jsonResponse, type FakeFetch } from "./testing/fake_fetch";
import { signInForTest, type SignedIn } from "./testing/signed_in";

describe("cache keys", () => {
  it.each([
    [cacheKeys.clientsList(), "clients:list"],
    [cacheKeys.clientsList({ limit: 500 }), "clients:list:500:"],
    [cacheKeys.clientsList({ skip: 20 }), "clients:list::20"],
    [cacheKeys.clientsList({ limit: 0, skip: 0 }), "clients:list:0:0"],
    [cacheKeys.bookingsSearch("  Smith WEDDING "), "bookings:search:own:smith wedding"],
    [cacheKeys.moneyDashboard("2025-01-01"), "money:dashboard:2025-01-01:"],
    [cacheKeys.moneyDashboard(), "money:dashboard::"],
    [cacheKeys.inquiries(), "leads:inquiries"],
  ])("%s", (key, expected) => {
    expect(key).toBe(expected);
  });
});

describe("cache functions", () => {
  let page: SignedIn;
  let service: FakeFetch;

  beforeEach(async () => {
    page = await signInForTest();
    service = page.service;
    clearQueryCache();
    homeCache.clear();
    setBookingsMembership(null);
  });
  afterEach(() => page.restore());

  it("loads one booking once for two concurrent callers", async () => {
    service.on("GET", "/bookings/b1", () => jsonResponse(200, { _id: "b1" }));
    const [a, b] = await Promise.all([fetchBookingDetail("b1"), fetchBookingDetail("b1")]);
    expect(a).toEqual({ _id: "b1" });
    expect(b).toBe(a);
    expect(service.count("GET", "/bookings/b1")).toBe(1);
    expect(peekBookingDetail("b1")).toEqual({ _id: "b1" });
  });

  it("keeps only owned records in the own list", async () => {
    service.on("GET", "/bookings", () =>
      jsonResponse(200, [
        { _id: "1" },
        { _id: "2", isShared: true },
        { _id: "3", is_shared: true },
      ]),
    );
    expect(await fetchOwnBookings()).toEqual([{ _id: "1" }]);
    expect(service.requests[0].path).toBe("/bookings?limit=100&owned_only=true");
  });

  it("searches with the trimmed text in its own letter case", async () => {
    service.on("GET", "/bookings", () => jsonResponse(200, []));
    await fetchBookingSearch("  Smith Wedding ");
    expect(service.requests[0].path).toBe("/bookings?limit=100&owned_only=true&q=Smith%20Wedding");
    expect(queryCache.peek("bookings:search:own:smith wedding")).toEqual([]);
  });

  it("asks a membership's bookings, never the user's own, when a membership is set", async () => {
    setBookingsMembership("m1");
    service.on("GET", "/team-members/memberships/m1/bookings", () => jsonResponse(200, []));
    await fetchBookingGroup("in_progress");
    expect(service.requests.map((r) => r.path)).toEqual([
      "/team-members/memberships/m1/bookings?limit=100&group=in_progress",
    ]);
  });

  it("keeps each workspace's grouped and searched lists apart", async () => {
    setBookingGroup("upcoming", [{ _id: "own-booking" }]);
    setBookingSearch("smith", [{ _id: "own-smith" }]);
    setBookingsMembership("m1");
    // The membership's lists are not the own studio's, even before they are loaded.
    expect(peekBookingGroup("upcoming")).toBeUndefined();
    expect(peekBookingSearch("smith")).toBeUndefined();
    service.on("GET", "/team-members/memberships/m1/bookings", () =>
      jsonResponse(200, [{ _id: "m1-booking" }]),
    );
    expect(await fetchBookingGroup("upcoming")).toEqual([{ _id: "m1-booking" }]);
    setBookingsMembership("m2");
    expect(peekBookingGroup("upcoming")).toBeUndefined();
    setBookingsMembership(null);
    expect(peekBookingGroup("upcoming")).toEqual([{ _id: "own-booking" }]);
    expect(peekBookingSearch("smith")).toEqual([{ _id: "own-smith" }]);
    setBookingsMembership("m1");
    expect(peekBookingGroup("upcoming")).toEqual([{ _id: "m1-booking" }]);
  });

  it("takes the items of the home galleries page", async () => {
    service.on("GET", "/selections", () => jsonResponse(200, { total: 0 }));
    expect(await fetchHomeSelections()).toEqual([]);
    expect(homeCache.peek(homeCacheKeys.selections)).toEqual([]);
    expect(service.requests[0].path).toBe("/selections?limit=50");
  });

  it("drops every client list, detail and booking list without an id", () => {
    for (const key of [
      "clients:list",
      "clients:list:500:",
      "clients:detail:c1",
      "clients:bookings:c1",
      "bookings:own",
    ]) {
      queryCache.set(key, 1);
    }
    invalidateClientCaches();
    expect(queryCache.peek("clients:list")).toBeUndefined();
    expect(queryCache.peek("clients:list:500:")).toBeUndefined();
    expect(queryCache.peek("clients:detail:c1")).toBeUndefined();
    expect(queryCache.peek("clients:bookings:c1")).toBeUndefined();
    expect(queryCache.peek("bookings:own")).toBe(1);
  });

  it.each([
    ["with an id", "b1", {}, undefined],
    ["retaining the detail", "b1", { retainDetail: true }, 1],
  ])("drops booking lists %s", (_label, id, options, detail) => {
    for (const key of [
      "bookings:detail:b1",
      "bookings:own",
      "bookings:shared",
      "bookings:group:new",
      "bookings:calendar:2025-06",
      "clients:bookings:c1",
      "money:dashboard::",
      "leads:inquiries",
    ]) {
      queryCache.set(key, 1);
    }
    invalidateBookingCaches(id, options);
    expect(queryCache.peek("bookings:detail:b1")).toBe(detail);
    for (const key of ["bookings:own", "bookings:group:new", "money:dashboard::"]) {
      expect(queryCache.peek(key)).toBeUndefined();
    }
    expect(queryCache.peek("leads:inquiries")).toBe(1);
  });
});

describe("cachedResource", () => {
  it("peeks, fetches and sets under the key its arguments make, the value last", async () => {
    const cache = new QueryCache();
    const loads: string[] = [];
    const resource = cachedResource(
      (kind: string, id: number) => `thing:${kind}:${id}`,
      async (kind, id) => {
        loads.push(`${kind}/${id}`);
        return { kind, id };
      },
      cache,
    );
    expect(resource.peek("a", 1)).toBeUndefined();
    const [first, second] = await Promise.all([resource.fetch("a", 1), resource.fetch("a", 1)]);
    expect(first).toBe(second);
    expect(loads).toEqual(["a/1"]);
    expect(cache.peek("thing:a:1")).toEqual({ kind: "a", id: 1 });

    resource.set("b", 2, { kind: "kept", id: 9 });
    expect(resource.peek("b", 2)).toEqual({ kind: "kept", id: 9 });
    expect(resource.peek("a", 2)).toBeUndefined();
    expect(resource.key("b", 2)).toBe("thing:b:2");
  });
});
