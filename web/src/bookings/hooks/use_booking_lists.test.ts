import { act, renderHook, waitFor } from "@testing-library/react";
import { clearQueryCache, setClientsList, setOwnBookings } from "../../lib";
import { jsonResponse, textResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { useBookings, useClientBookings, useClients, useSharedBookings } from "./use_booking_lists";

const own = { _id: "b1", title: "Lena & Tom" };
const shared = { _id: "b2", title: "Shared wedding", is_shared: true };

describe("booking list hooks", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    clearQueryCache();
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/bookings", (request) =>
      jsonResponse(200, request.path.includes("shared_only=true") ? [shared] : [own]),
    );
  });
  afterEach(() => signedIn.restore());

  it("loads the own and shared lists in the foreground when nothing is cached", async () => {
    const ownList = renderHook(() => useBookings());
    const sharedList = renderHook(() => useSharedBookings());
    expect(ownList.result.current.isLoading).toBe(true);
    await waitFor(() => expect(ownList.result.current.isLoading).toBe(false));
    await waitFor(() => expect(sharedList.result.current.isLoading).toBe(false));
    expect(ownList.result.current.bookings).toEqual([own]);
    expect(sharedList.result.current.bookings).toEqual([shared]);
    expect(ownList.result.current.error).toBeNull();
  });

  it("asks nothing while disabled", async () => {
    const { result } = renderHook(() => useBookings(false));
    expect(result.current).toMatchObject({ bookings: [], isLoading: false });
    await act(async () => {});
    expect(signedIn.service.count("GET", "/bookings")).toBe(0);
  });

  it("shows a cached list at once and keeps it silently when the background refresh fails", async () => {
    const cached = [{ _id: "c1", name: "Mara" }];
    setClientsList(cached);
    signedIn.service.on("GET", "/clients", () => textResponse(500, "down"));
    const { result } = renderHook(() => useClients());
    expect(result.current.clients).toEqual(cached);
    expect(result.current.isLoading).toBe(false);
    await waitFor(() => expect(signedIn.service.count("GET", "/clients")).toBe(1));
    await waitFor(() => expect(result.current.isFetching).toBe(false));
    expect(result.current.error).toBeNull();
    expect(result.current.clients).toEqual(cached);
  });

  it("shows the failure of a foreground load, and refresh loads again", async () => {
    let fail = true;
    signedIn.service.on("GET", "/clients", () =>
      fail ? textResponse(500, "down") : jsonResponse(200, [{ _id: "c1" }]),
    );
    const { result } = renderHook(() => useClients());
    await waitFor(() => expect(result.current.error).not.toBeNull());
    expect(result.current.clients).toEqual([]);
    fail = false;
    await act(() => result.current.refresh());
    expect(result.current).toMatchObject({ clients: [{ _id: "c1" }], error: null });
  });

  it("refreshes a cached booking list in the background and stores the answer", async () => {
    setOwnBookings([{ _id: "old", title: "Old" }]);
    const { result } = renderHook(() => useBookings());
    expect(result.current.bookings).toEqual([{ _id: "old", title: "Old" }]);
    await waitFor(() => expect(result.current.bookings).toEqual([own]));
    const again = renderHook(() => useBookings());
    expect(again.result.current.bookings).toEqual([own]);
  });

  it("empties the list when switching to a client without a cache", async () => {
    let releaseSecond: () => void = () => {};
    signedIn.service.on("GET", "/clients/c1/bookings", () => jsonResponse(200, [own]));
    signedIn.service.on(
      "GET",
      "/clients/c2/bookings",
      () =>
        new Promise<Response>((resolve) => {
          releaseSecond = () => resolve(jsonResponse(200, [shared]));
        }),
    );
    const { result, rerender } = renderHook(({ id }) => useClientBookings(id), {
      initialProps: { id: "c1" },
    });
    await waitFor(() => expect(result.current.bookings).toEqual([own]));
    rerender({ id: "c2" });
    await waitFor(() => expect(result.current.isLoading).toBe(true));
    expect(result.current.bookings).toEqual([]);
    releaseSecond();
    await waitFor(() => expect(result.current.bookings).toEqual([shared]));
    rerender({ id: "" });
    await waitFor(() => expect(result.current).toMatchObject({ bookings: [], isLoading: false }));
  });
});
