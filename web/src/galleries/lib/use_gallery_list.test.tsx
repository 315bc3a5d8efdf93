import { act, renderHook, waitFor } from "@testing-library/react";
import { jsonResponse, type RecordedRequest } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { clearGalleryCaches } from "./gallery_caches";
import { log } from "../../lib";
import { GALLERY_SEARCH_DEBOUNCE_MS, useGalleryList } from "./use_gallery_list";
import { useViewedGalleryEvents, VIEWED_GALLERIES_KEY } from "./use_viewed_gallery_events";

function serviceGroup(i: number, status = "pending") {
  return {
    booking: { id: `b${i}`, name: `Booking ${i}`, client_name: `Client ${i}`, is_shared: false },
    events: [
      {
        id: `e${i}`,
        name: `Gallery ${i}`,
        status,
        updated_at: new Date(2026, 0, 1 + i).toISOString(),
      },
    ],
  };
}

const ALL = Array.from({ length: 45 }, (_, i) => serviceGroup(i + 1));

function params(request: RecordedRequest) {
  return new URL(request.url).searchParams;
}

/** The service's paging over `groups`: skip, limit and a search in the booking names. */
function pagedAnswer(groups: typeof ALL) {
  return (request: RecordedRequest) => {
    const p = params(request);
    const q = (p.get("q") ?? "").toLowerCase();
    const matching = groups.filter((g) => g.booking.name.toLowerCase().includes(q));
    const skip = Number(p.get("skip") ?? 0);
    const limit = Number(p.get("limit") ?? matching.length);
    const items = matching.slice(skip, skip + limit);
    return jsonResponse(200, {
      total: matching.length,
      has_more: skip + items.length < matching.length,
      items,
    });
  };
}

describe("useGalleryList", () => {
  let page: SignedIn;
  beforeEach(async () => {
    clearGalleryCaches();
    page = await signInForTest();
  });
  afterEach(() => page.restore());

  const listRequests = () => page.service.requests.filter((r) => r.path.startsWith("/selections"));

  it("loads every page by itself, each starting after the groups it has", async () => {
    page.service.on("GET", "/selections", pagedAnswer(ALL));
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.groups).toHaveLength(45));
    expect(result.current.hasMore).toBe(false);
    expect(listRequests().map((r) => params(r).get("skip"))).toEqual(["0", "20", "40"]);
    expect(listRequests().every((r) => params(r).get("limit") === "20")).toBe(true);
    // Newest first.
    expect(result.current.groups[0].booking.id).toBe("b45");
  });

  it("keeps the objects of the groups a refresh finds unchanged", async () => {
    const groups = ALL.slice(0, 25).map((g) => structuredClone(g));
    page.service.on("GET", "/selections", (request) => pagedAnswer(groups)(request));
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.groups).toHaveLength(25));
    const before = new Map(result.current.groups.map((g) => [g.booking.id, g]));

    groups[0].events[0].status = "delivered";
    await act(() => result.current.refresh());
    await waitFor(() => expect(result.current.groups).toHaveLength(25));
    const changed = result.current.groups.filter((g) => g !== before.get(g.booking.id));
    expect(changed.map((g) => g.booking.id)).toEqual(["b1"]);
    expect(changed[0].events[0].status).toBe("delivered");
  });

  it("sends no search for a text typed and cleared within the debounce", async () => {
    page.service.on("GET", "/selections", pagedAnswer(ALL.slice(0, 3)));
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.groups).toHaveLength(3));
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      act(() => result.current.setQuery("Ade"));
      act(() => vi.advanceTimersByTime(GALLERY_SEARCH_DEBOUNCE_MS - 100));
      act(() => result.current.setQuery(""));
      // Past the time "Ade" would have been searched for, then past the cleared text's.
      act(() => vi.advanceTimersByTime(100));
      act(() => vi.advanceTimersByTime(GALLERY_SEARCH_DEBOUNCE_MS));
    } finally {
      vi.useRealTimers();
    }
    // A search sent for "Ade" would be under way before the next one, answered here.
    act(() => result.current.setQuery("  Booking 2 "));
    await waitFor(() => expect(result.current.groups.map((g) => g.booking.id)).toEqual(["b2"]));
    const searches = listRequests().filter((r) => params(r).has("q"));
    expect(searches.map((r) => params(r).get("q"))).toEqual(["Booking 2"]);
  });

  it("drops the answer of a superseded load", async () => {
    const answers: ((r: Response) => void)[] = [];
    page.service.on(
      "GET",
      "/selections",
      () => new Promise<Response>((resolve) => answers.push(resolve)),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(answers).toHaveLength(1));
    act(() => result.current.setQuery("Booking 1"));
    await waitFor(() => expect(answers).toHaveLength(2));
    answers[1](jsonResponse(200, { total: 1, has_more: false, items: [serviceGroup(1)] }));
    await waitFor(() => expect(result.current.groups).toHaveLength(1));
    const logged = vi.spyOn(log, "info");
    answers[0](jsonResponse(200, { total: 2, has_more: false, items: ALL.slice(0, 2) }));
    // The hook has read the superseded answer and set it aside.
    await waitFor(() =>
      expect(logged.mock.calls.some(([, text]) => String(text).includes("load STALE"))).toBe(true),
    );
    expect(result.current.groups.map((g) => g.booking.id)).toEqual(["b1"]);
    expect(result.current.isLoading).toBe(false);
  });

  it("stops paging when a page adds no group, however has_more reads", async () => {
    page.service.on("GET", "/selections", () =>
      jsonResponse(200, { total: 99, has_more: true, items: ALL.slice(0, 2) }),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    // The second page answered and settled; a further page would start in that same commit.
    await waitFor(() => {
      expect(listRequests()).toHaveLength(2);
      expect(result.current).toMatchObject({ hasMore: false, isLoadingMore: false });
    });
    expect(listRequests()).toHaveLength(2);
    expect(result.current.groups).toHaveLength(2);
  });

  it("shows a new collection at once, counts it once, and pages past service groups only", async () => {
    const groups = ALL.slice(0, 25);
    page.service.on("GET", "/selections", pagedAnswer(groups));
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.groups).toHaveLength(25));
    const local = {
      eventId: "fresh",
      eventTitle: "Reception",
      bookingId: "b-new",
      bookingName: "New booking",
    };
    act(() => result.current.addLocalCollection(local));
    expect(result.current.groups[0].events[0]).toMatchObject({ id: "fresh", status: "new" });
    expect(result.current.total).toBe(26);

    // A first page with the local group on top: the next page still starts at 20.
    page.service.requests.length = 0;
    await act(() => result.current.refresh());
    await waitFor(() => expect(result.current.groups).toHaveLength(26));
    expect(listRequests().map((r) => params(r).get("skip"))).toEqual(["0", "20"]);

    // Once the service lists it, it shows once.
    groups.unshift({
      booking: { id: "b-new", name: "New booking", client_name: "", is_shared: false },
      events: [
        { id: "fresh", name: "Reception", status: "new", updated_at: "2027-01-01T00:00:00Z" },
      ],
    });
    await act(() => result.current.refresh());
    await waitFor(() => expect(result.current.total).toBe(26));
    await waitFor(() => expect(result.current.hasMore).toBe(false));
    const fresh = result.current.groups.flatMap((g) => g.events).filter((e) => e.id === "fresh");
    expect(fresh).toHaveLength(1);
    expect(result.current.groups).toHaveLength(26);
  });

  it("empties the list on a failed first load, keeps it on a failed background load", async () => {
    let fail = true;
    page.service.on("GET", "/selections", (r) =>
      fail ? jsonResponse(500, { message: "Service down" }) : pagedAnswer(ALL.slice(0, 2))(r),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.error).toBe("Service down"));
    expect(result.current.groups).toEqual([]);
    fail = false;
    await act(() => result.current.refresh());
    await waitFor(() => expect(result.current.groups).toHaveLength(2));
    expect(result.current.error).toBeNull();
    fail = true;
    await act(() => result.current.refresh());
    expect(result.current.groups).toHaveLength(2);
    expect(result.current.error).toBeNull();
  });

  it("answers a refresh with the failure's message, or null once the list is fresh", async () => {
    let fail = false;
    page.service.on("GET", "/selections", (r) =>
      fail ? jsonResponse(500, { message: "Service down" }) : pagedAnswer(ALL.slice(0, 2))(r),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.groups).toHaveLength(2));
    fail = true;
    let answer: string | null = "";
    await act(async () => void (answer = await result.current.refresh()));
    expect(answer).toBe("Service down");
    expect(result.current.groups).toHaveLength(2);
    fail = false;
    await act(async () => void (answer = await result.current.refresh()));
    expect(answer).toBeNull();
  });

  it("shows the cached list of a search at once and reloads it quietly", async () => {
    page.service.on("GET", "/selections", pagedAnswer(ALL.slice(0, 2)));
    const first = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(first.result.current.groups).toHaveLength(2));
    first.unmount();
    const second = renderHook(() => useGalleryList(undefined));
    expect(second.result.current.groups).toHaveLength(2);
    expect(second.result.current.isLoading).toBe(false);
  });

  it("keeps the groups shown until a quiet reload's pages have covered them", async () => {
    const groups = ALL.map((g) => structuredClone(g));
    page.service.on("GET", "/selections", (request) => pagedAnswer(groups)(request));
    const first = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(first.result.current.groups).toHaveLength(45));
    first.unmount();

    // Meanwhile one gallery was renamed and one booking went away.
    groups[1].events[0].name = "Renamed";
    groups.splice(0, 1);
    const held: (() => void)[] = [];
    page.service.requests.length = 0;
    page.service.on(
      "GET",
      "/selections",
      (request) =>
        new Promise<Response>((resolve) => held.push(() => resolve(pagedAnswer(groups)(request)))),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    expect(result.current.groups).toHaveLength(45);
    await waitFor(() => expect(held).toHaveLength(1));
    act(() => held[0]());
    await waitFor(() => expect(listRequests()).toHaveLength(2));
    // The first page updates what it lists; the rest of the cached list stays in view.
    expect(result.current.groups).toHaveLength(45);
    const b2 = result.current.groups.find((g) => g.booking.id === "b2");
    expect(b2?.events[0].name).toBe("Renamed");
    act(() => held[1]());
    await waitFor(() => expect(held).toHaveLength(3));
    act(() => held[2]());
    // The last page drops what the service no longer lists.
    await waitFor(() => expect(result.current.groups).toHaveLength(44));
    expect(result.current.groups.some((g) => g.booking.id === "b1")).toBe(false);
    expect(result.current.total).toBe(44);
  });

  it("stops paging after a failed further page instead of asking again at once", async () => {
    // A failure that takes a moment, as over the network.
    const failLater = () =>
      new Promise<Response>((resolve) =>
        setTimeout(() => resolve(jsonResponse(500, { message: "Service down" })), 5),
      );
    page.service.on("GET", "/selections", (r) =>
      params(r).get("skip") === "0" ? pagedAnswer(ALL)(r) : failLater(),
    );
    const { result } = renderHook(() => useGalleryList(undefined));
    await waitFor(() => expect(result.current.error).toBe("Service down"));
    // A retry would start in the same commit that shows the failure: none is under way.
    expect(result.current.isLoadingMore).toBe(false);
    expect(listRequests()).toHaveLength(2);
    expect(result.current.groups).toHaveLength(20);
    // Asking for more by hand tries again.
    act(() => result.current.loadMore());
    await waitFor(() => expect(listRequests()).toHaveLength(3));
  });

  it("loads nothing while the workspace is not ready", async () => {
    page.service.on("GET", "/selections", pagedAnswer(ALL));
    const { result, rerender } = renderHook(
      ({ membership }: { membership: string | null | undefined }) => useGalleryList(membership),
      { initialProps: { membership: null as string | null | undefined } },
    );
    expect(result.current).toMatchObject({ groups: [], isLoading: true });
    // Once ready, the first listing is the only one: nothing was asked for while not ready.
    rerender({ membership: undefined });
    await waitFor(() => expect(result.current.groups).toHaveLength(45));
    expect(listRequests().map((r) => params(r).get("skip"))).toEqual(["0", "20", "40"]);
  });
});

describe("useViewedGalleryEvents", () => {
  let page: SignedIn;
  beforeEach(async () => {
    page = await signInForTest();
  });
  afterEach(() => page.restore());

  const groups = [
    {
      booking: {
        id: "b",
        name: "B",
        date: null,
        booking_code: "",
        client_name: null,
        client_avatar_url: null,
        is_shared: false,
        owner_name: null,
      },
      events: ["n1", "n2", "n3"].map((id, i) => ({
        id,
        name: id,
        total_photos: 0,
        selected_count: 0,
        status: i < 2 ? "new" : "delivered",
        delivered_at: null,
        selection_limit: 0,
        selection_locked: false,
        selection_submitted_at: null,
        updated_at: null,
      })),
    },
  ];

  const stored = () => page.shell.stores.get("nobra-data.json")?.get(VIEWED_GALLERIES_KEY);

  it("counts unopened new galleries once the store is read, and persists what is opened", async () => {
    await page.shell.calls.length;
    const { result } = renderHook(() => useViewedGalleryEvents(groups));
    expect(result.current.badgeCount).toBe(0);
    await waitFor(() => expect(result.current.badgeCount).toBe(2));
    expect(result.current.isEventUnviewed("n1", "new")).toBe(true);
    expect(result.current.isEventUnviewed("n3", "delivered")).toBe(false);
    act(() => result.current.markViewed("n1"));
    expect(result.current.badgeCount).toBe(1);
    await waitFor(() => expect(stored()).toEqual(["n1"]));
    act(() => result.current.markAllNewViewed());
    expect(result.current.badgeCount).toBe(0);
    await waitFor(() => expect(stored()).toEqual(["n1", "n2"]));
  });
});
