// Runs under several time zones (see scripts/test-timezones.sh): event dates are calendar days.
import { beforeAll, describe, expect, it } from "vitest";
import { setCurrentCurrency } from "../../ui";
import {
  bookingAvatarName,
  bookingChannelGlyph,
  bookingOwnerLabel,
  bookingTimeText,
  bookingWhenSummary,
  initialsOf,
  paymentProgress,
} from "./booking_text";

beforeAll(() => setCurrentCurrency("USD"));

describe("booking texts", () => {
  it.each([
    ["14:00", 1, false, "2:00 PM · 1 hr"],
    ["14:00", 2.5, false, "2:00 PM · 2.5 hrs"],
    [null, 3, false, "3 hrs"],
    ["14:00", null, true, "All day"],
    [null, null, false, null],
  ])("time %s for %s hours, all day %s", (time, hours, allDay, text) => {
    expect(bookingTimeText(time, hours, allDay)).toBe(text);
  });

  it("shows hours only while the booking is upcoming", () => {
    const booking = {
      eventDate: "2026-03-06",
      eventTime: "14:00",
      eventHours: 1,
      eventLocation: " Studio ",
    };
    expect(bookingWhenSummary({ ...booking, status: "active" })).toEqual({
      date: "Mar 6, 2026",
      time: "2:00 PM · 1 hr",
      location: "Studio",
    });
    expect(bookingWhenSummary({ ...booking, status: "delivered" }).time).toBe("2:00 PM");
    expect(bookingWhenSummary({ eventDate: "2026-03-06", eventEndDate: "2026-03-08" }).date).toBe(
      "Mar 6–8, 2026",
    );
    expect(bookingWhenSummary({ eventDate: "1970-01-01" }).date).toBeNull();
  });

  it.each([
    [{ client_name: "Ada" }, false, "Ada", "Ada"],
    [{}, false, "Your booking", "Project"],
    [{ client_name: "Ada", owner_name: "Lens Co" }, true, "Ada · Lens Co", "Ada"],
    [{ owner: { name: "Lens Co" } }, true, "Lens Co", "Lens Co"],
    [{ title: "Gala" }, true, "Shared booking", "Gala"],
  ])("owner label of %o (shared %s)", (booking, shared, label, avatar) => {
    expect(bookingOwnerLabel(booking, shared)).toBe(label);
    expect(bookingAvatarName(booking, shared)).toBe(avatar);
  });

  it("takes initials of two words", () => {
    expect(initialsOf(" ada  bo cole ")).toBe("AB");
    expect(initialsOf(null)).toBe("");
  });

  it("keeps a booking's channel glyph stable by its id", () => {
    expect(bookingChannelGlyph({ clientId: { channel: "Instagram" } })).toBe("instagram");
    expect(bookingChannelGlyph({ clientId: { channel: "email" } })).toBe("email");
    const glyphs = ["a", "b", "c", "d"].map((id) =>
      bookingChannelGlyph({ _id: id, clientId: { channel: "whatsapp" } }),
    );
    // "a" hashes to 97 (odd), "b" to 98 (even).
    expect(glyphs).toEqual(["direct", "referral", "direct", "referral"]);
    // Without a channel the id alone picks the glyph.
    expect(["a", "b", "a"].map((id) => bookingChannelGlyph({ _id: id }))).toEqual([
      "direct",
      "referral",
      "direct",
    ]);
  });
});

describe("payment progress", () => {
  it.each([
    [{}, 1000, 0, "unpaid", 0, "Unpaid · $0 of $1,000", "0% paid"],
    [{}, 1000, 1, "partial", 4, "Partial · $1 of $1,000", "0% paid"],
    [
      { paymentStatus: "overdue" },
      1000,
      400,
      "overdue",
      40,
      "Overdue · $400 of $1,000",
      "40% paid",
    ],
    [{ paymentStatus: "overdue" }, 1000, 0, "unpaid", 0, "Unpaid · $0 of $1,000", "0% paid"],
    [{}, 1000, 1500, "full", 100, "Paid in full", null],
    [{}, 0, 10, "none", 4, "No invoice total", null],
  ])("%o: %s of %s", (booking, total, paid, state, fill, text, tooltip) => {
    const progress = paymentProgress(booking, total, paid);
    expect(progress).toMatchObject({ state, fillPercent: fill, text, tooltip });
  });
});
