import type { Expense } from "../../lib";
import {
  clearedForAnother,
  deleteCategoryQuestion,
  expenseRequestBody,
  initialExpenseForm,
  isExpenseFormValid,
  type ExpenseFormState,
} from "./expense_form";

const filled: ExpenseFormState = {
  title: "  Second shooter  ",
  amount: "150",
  date: "2025-03-04",
  note: "   ",
  scope: "studio",
  bookingId: "",
  bookingLabel: "",
  categoryId: "c1",
};

describe("expense form", () => {
  it.each([
    ["a filled studio expense", {}, null, true],
    ["a blank description", { title: "   " }, null, false],
    ["a zero amount", { amount: "0" }, null, false],
    ["an amount that is not a number", { amount: "abc" }, null, false],
    ["no date", { date: "" }, null, false],
    ["a booking charge without a booking", { scope: "booking" as const }, null, false],
    [
      "a booking charge with a chosen booking",
      { scope: "booking" as const, bookingId: "b9" },
      null,
      true,
    ],
    ["a booking charge locked to a booking", { scope: "booking" as const }, "b1", true],
  ])("judges %s", (_name, patch, locked, valid) => {
    expect(isExpenseFormValid({ ...filled, ...patch }, locked)).toBe(valid);
  });

  it("sends a trimmed body: blank note as null, studio as a null booking, a lock wins", () => {
    expect(expenseRequestBody(filled)).toEqual({
      title: "Second shooter",
      amount: 150,
      occurred_on: "2025-03-04",
      note: null,
      booking_id: null,
      category_id: "c1",
    });
    // A booking chosen before switching back to Studio is not sent.
    expect(expenseRequestBody({ ...filled, bookingId: "b9" }).booking_id).toBeNull();
    expect(expenseRequestBody({ ...filled, scope: "booking", bookingId: "b9" }).booking_id).toBe(
      "b9",
    );
    expect(expenseRequestBody({ ...filled, note: " lens " }, "b1")).toMatchObject({
      booking_id: "b1",
      note: "lens",
    });
  });

  it("starts a new expense today in local time and an edited one from what it was", () => {
    // 00:30 local on 5 March is still 4 March in UTC west of Greenwich; the form keeps the
    // local day.
    const lateNight = new Date(2025, 2, 5, 0, 30);
    expect(initialExpenseForm(null, null, lateNight)).toMatchObject({
      date: "2025-03-05",
      scope: "studio",
      bookingId: "",
    });
    expect(initialExpenseForm(null, "b1", lateNight)).toMatchObject({
      scope: "booking",
      bookingId: "b1",
    });
    const expense = {
      id: "e1",
      title: "Props",
      amount: 42.5,
      occurred_on: "2025-01-31",
      note: null,
      booking_id: "b2",
      booking_label: "Wedding · Ada",
      category_id: null,
    } as Expense;
    expect(initialExpenseForm(expense, null)).toMatchObject({
      title: "Props",
      amount: "42.5",
      date: "2025-01-31",
      note: "",
      scope: "booking",
      bookingId: "b2",
      bookingLabel: "Wedding · Ada",
    });
  });

  it("clears only what was spent for the next expense", () => {
    const next = clearedForAnother({ ...filled, note: "x", scope: "booking", bookingId: "b3" });
    expect(next).toEqual({
      ...filled,
      title: "",
      amount: "",
      note: "",
      scope: "booking",
      bookingId: "b3",
    });
  });

  it.each([
    [0, "Delete “Props”?"],
    [1, "Delete “Props”? 1 expense will keep its amount but lose this category."],
    [3, "Delete “Props”? 3 expenses will keep its amount but lose this category."],
  ])("asks before deleting a category used %i times", (count, question) => {
    expect(deleteCategoryQuestion({ id: "c", name: "Props", usage_count: count })).toBe(question);
  });
});
