import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { useBookingEvents } from "./use_booking_events";

describe("useBookingEvents", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/bookings/b1/events", async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, [{ _id: "e1", title: "Ceremony" }]);
    });
  });
  afterEach(() => signedIn.restore());

  const asked = () => signedIn.service.count("GET", "/bookings/b1/events");
  const settle = () => new Promise((resolve) => setTimeout(resolve, 50));

  it("never shows the collections of the booking it showed before", async () => {
    let release = () => undefined as void;
    signedIn.service.on("GET", "/bookings/b2/events", async () => {
      await new Promise<void>((resolve) => (release = resolve));
      return jsonResponse(200, [{ _id: "e2", title: "Party" }]);
    });
    const { result, rerender } = renderHook(({ booking }) => useBookingEvents(booking), {
      initialProps: { booking: "b1" },
    });
    await waitFor(() => expect(result.current.events.map((e) => e._id)).toEqual(["e1"]));
    rerender({ booking: "b2" });
    expect(result.current.events).toEqual([]);
    expect(result.current.isLoading).toBe(true);
    await waitFor(() => expect(signedIn.service.count("GET", "/bookings/b2/events")).toBe(1));
    release();
    await waitFor(() => expect(result.current.events.map((e) => e._id)).toEqual(["e2"]));
  });

  it("lists the collections once when it appears after earlier refreshes, and again at each new one", async () => {
    const { result, rerender } = renderHook(({ trigger }) => useBookingEvents("b1", trigger), {
      initialProps: { trigger: 2 },
    });
    await waitFor(() => expect(result.current.events).toHaveLength(1));
    await settle();
    expect(asked()).toBe(1);

    rerender({ trigger: 3 });
    await waitFor(() => expect(asked()).toBe(2));
    await settle();
    expect(asked()).toBe(2);
  });
});
