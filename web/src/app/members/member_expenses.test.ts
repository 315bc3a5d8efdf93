// Runs under several time zones (see scripts/test-timezones.sh): expense days are calendar days.
import { describe, expect, it } from "vitest";
import type { Booking, Expense } from "../../lib";
import {
  canAddGalleryToBooking,
  countLine,
  expenseDetailLine,
  formatExpenseDate,
  pageAfterDelete,
  pageCount,
  rangeText,
} from "./member_expenses";

const expense = (extra: Partial<Expense>): Expense => ({
  id: "e1",
  title: "Train",
  amount: 40,
  occurred_on: "2026-03-05",
  ...extra,
});

describe("the member's expense list", () => {
  it.each([
    [0, 1],
    [20, 1],
    [21, 2],
    [41, 3],
  ])("%i expenses make %i pages", (count, pages) => {
    expect(pageCount(count)).toBe(pages);
  });

  it.each([
    [0, 20, 41, "1–20 of 41"],
    [1, 20, 41, "21–40 of 41"],
    [2, 1, 41, "41–41 of 41"],
  ])("page %i with %i rows of %i reads %j", (page, rows, count, text) => {
    expect(rangeText(page, rows, count)).toBe(text);
  });

  it.each([
    ["the only row of page 3", 2, 1, 1],
    ["one of several rows of page 3", 2, 5, 2],
    ["the only row of the first page", 0, 1, 0],
  ])("deleting %s shows page index %i → %i", (_, page, rows, next) => {
    expect(pageAfterDelete(page, rows)).toBe(next);
  });

  it.each([
    ["2026-03-05", "5 Mar 2026"],
    ["2026-12-31T23:30:00-05:00", "31 Dec 2026"],
    ["soon", "soon"],
    ["", ""],
  ])("the date %j reads %j", (text, shown) => {
    expect(formatExpenseDate(text)).toBe(shown);
  });

  it.each([
    ["only its date without category, booking or note", {}, "5 Mar 2026"],
    [
      "every part in order",
      { category_name: "Travel", booking_label: "Maria — Wedding", note: "Return ticket" },
      "Travel · 5 Mar 2026 · Maria — Wedding · Return ticket",
    ],
    ["no blank parts", { category_name: " ", note: "" }, "5 Mar 2026"],
  ])("the detail line shows %s", (_, extra, line) => {
    expect(expenseDetailLine(expense(extra))).toBe(line);
  });

  it.each([
    [1, "1 expense · March 2026"],
    [2, "2 expenses · March 2026"],
  ])("%i reads %j", (count, text) => {
    expect(countLine(count, "March 2026")).toBe(text);
  });
});

describe("the studio booking picker", () => {
  const manage = { permissions: { can_manage_events: true } };
  it.each([
    ["a booking the member may manage", { status: "confirmed", access: manage }, true],
    ["a cancelled one", { status: "cancelled", access: manage }, false],
    ["a declined one", { status: "declined", access: { is_owner: true } }, false],
    [
      "one the member owns, whatever the rights say",
      { access: { is_owner: true, permissions: {} } },
      true,
    ],
    ["one without the right", { access: { permissions: { can_manage_events: false } } }, false],
    ["one without an access record", {}, false],
  ])("offers %s: %s", (_, booking, offered) => {
    expect(canAddGalleryToBooking({ _id: "b", ...booking } as Booking)).toBe(offered);
  });
});
