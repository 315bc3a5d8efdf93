import { renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { useBookingConflicts, type ConflictInputs } from "./use_booking_conflicts";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const slot: ConflictInputs = {
  calendarId: "cal-main",
  eventDate: "2027-01-20",
  eventTime: "10:00",
  eventEndTime: "12:00",
  isAllDay: false,
  bookingType: "event",
};
const checks = () => page.service.count("POST", "/bookings/check-conflicts");

describe("useBookingConflicts", () => {
  it("describes the clashes, and does not ask again for the same slot", async () => {
    page.service.on("POST", "/bookings/check-conflicts", () =>
      jsonResponse(200, {
        conflicts: [
          { eventTitle: "Shoot", eventTime: "10:00" },
          { eventTitle: "Wedding", isAllDay: true },
          { eventTitle: "Third" },
        ],
        blockedDate: false,
      }),
    );
    const { result, rerender } = renderHook(
      (inputs: ConflictInputs) => useBookingConflicts(inputs),
      {
        initialProps: slot,
      },
    );
    await waitFor(() =>
      expect(result.current.warning).toBe(
        "⚠️ This time conflicts with Shoot at 10:00 & Wedding all day & 1 more on this calendar.",
      ),
    );
    rerender({ ...slot, bookingType: "shoot" });
    await new Promise((resolve) => setTimeout(resolve, 600));
    expect(checks()).toBe(1);
  });

  it("warns of nothing when the check fails", async () => {
    page.service.on("POST", "/bookings/check-conflicts", () =>
      jsonResponse(500, { message: "down" }),
    );
    const { result } = renderHook(() => useBookingConflicts(slot));
    await waitFor(() => expect(checks()).toBe(1));
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.warning).toBeNull();
  });

  it("does not ask without a calendar", async () => {
    renderHook(() => useBookingConflicts({ ...slot, calendarId: null }));
    await new Promise((resolve) => setTimeout(resolve, 600));
    expect(checks()).toBe(0);
  });
});
