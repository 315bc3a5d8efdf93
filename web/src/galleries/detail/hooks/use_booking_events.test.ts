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
