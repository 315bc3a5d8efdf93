// Runs under several time zones (see scripts/test-timezones.sh): stored instants become the form's local days.
import { describe, expect, it } from "vitest";
import { duplicateBookingPayload } from "./duplicate";
import { bookingMoneySummary } from "./money";
import {
  bookingUpdateBody,
  dateInputValue,
  depositPercentFromBooking,
  discountFieldsFromBooking,
  sessionUpdateBody,
  type EditBookingForm,
} from "./edit_form";
import { quoteTotals } from "./money";

const form = (change: Partial<EditBookingForm> = {}): EditBookingForm => ({
  effectiveTitle: "Ada & Bo",
  bookingType: "shoot",
  eventDate: "2026-06-01",
  eventEndDate: "2026-06-02",
  startTime: "10:00",
  endTime: "16:30",
  allDay: false,
  location: " Lagos ",
  note: "",
  paymentDueDate: "",
  reminders: [60],
  allowConflict: false,
  planOn: false,
  planRows: [],
  locationFee: 0,
  depositPercent: 50,
  discountPercent: 0,
  fixedDiscount: 0,
  serviceIds: ["s1"],
  addOnIds: [],
  serviceQuantities: [],
  addOnQuantities: [],
  figures: quoteTotals({
    services: [{ _id: "s1", basePrice: 1000 }],
    addOns: [],
    serviceIds: ["s1"],
    addOnIds: [],
    serviceQuantities: [],
    addOnQuantities: [],
    locationFee: 0,
    discountPercent: 0,
    fixedDiscountAmount: "",
    depositPercent: 50,
    tax: null,
  }),
  ...change,
});

describe("fields read from a booking", () => {
  it.each([
    [{ discountAmount: 50 }, { discountPercent: 0, fixedDiscount: "50", showAmountField: true }],
    [
      { discountAmount: 50, discountPercent: 10 },
      { discountPercent: 10, fixedDiscount: "", showAmountField: false },
    ],
    [{}, { discountPercent: 0, fixedDiscount: "", showAmountField: false }],
  ])("discount of %o", (booking, fields) =>
    expect(discountFieldsFromBooking(booking)).toEqual(fields),
  );

  it.each([
    [{ depositPercent: 30 }, 30],
    [{ totalAmount: 1000, depositAmount: 250 }, 25],
    [{ totalAmount: 1000, depositAmount: 3000 }, 100],
    [{}, 100],
  ])("deposit percent of %o is %s", (booking, percent) =>
    expect(depositPercentFromBooking(booking)).toBe(percent),
  );

  it.each([
    ["", ""],
    ["garbage", ""],
    ["1970-01-01T00:00:00.000Z", ""],
    ["2026-03-06", "2026-03-06"],
    ["2026-03-06T00:00:00.000Z", "2026-03-06"],
  ])("date field of %j", (text, value) => expect(dateInputValue(text)).toBe(value));
});

describe("update bodies", () => {
  it("sends the full body while pricing is editable", () => {
    const body = bookingUpdateBody(form({ planOn: false }));
    expect(body).toMatchObject({
      title: "Ada & Bo",
      eventTitle: "Ada & Bo",
      eventDate: "2026-06-01",
      eventEndDate: "2026-06-02",
      eventLocation: "Lagos",
      isAllDay: false,
      eventTime: "10:00",
      eventHours: 6.5,
      customNote: null,
      paymentDueDate: null,
      paymentSchedule: null,
      services: [{ id: "s1" }],
      addOns: [],
      discountAmount: 0,
      discountPercent: 0,
      amounts: { clientTotal: 1000, depositAmount: 500 },
      reminderOffsetsMinutes: [60],
      allowConflict: false,
    });
    // Empty lists clear quantities stored before.
    expect(body).toMatchObject({ serviceQuantities: [], addOnQuantities: [] });
  });

  it("sends a fixed discount as the computed amount with percent 0", () => {
    const figures = { ...form().figures, discountAmount: 50 };
    expect(bookingUpdateBody(form({ fixedDiscount: 50, figures }))).toMatchObject({
      discountAmount: 50,
      discountPercent: 0,
      amounts: { discountAmount: 50 },
    });
    const percentOnly = bookingUpdateBody(form({ discountPercent: 10 }));
    expect(percentOnly.discountPercent).toBe(10);
    expect(percentOnly).not.toHaveProperty("discountAmount");
  });

  it("sends only session fields once pricing is locked, with the team of a studio event", () => {
    const body = sessionUpdateBody(
      form({
        bookingType: "event",
        allDay: true,
        studioEvent: {
          calendarId: "c1",
          headcount: 0,
          teamIds: ["__self__", "m1"],
          forAnotherStudio: false,
        },
      }),
    );
    expect(Object.keys(body).sort()).toEqual(
      [
        "title",
        "eventTitle",
        "eventDate",
        "eventLocation",
        "isAllDay",
        "eventTime",
        "eventHours",
        "customNote",
        "paymentDueDate",
        "calendarId",
        "headcount",
        "assigneeTeamMemberIds",
        "ownerAssigned",
        "reminderOffsetsMinutes",
        "allowConflict",
      ].sort(),
    );
    expect(body).toMatchObject({
      eventTime: null,
      eventHours: null,
      headcount: null,
      assigneeTeamMemberIds: ["m1"],
      ownerAssigned: true,
    });
  });

  it("assigns the owner only through its own pseudo member when booking for another studio", () => {
    const event = (teamIds: string[]) =>
      sessionUpdateBody(
        form({
          bookingType: "event",
          studioEvent: { calendarId: null, headcount: 4, teamIds, forAnotherStudio: true },
        }),
      );
    expect(event(["__self__"]).ownerAssigned).toBe(false);
    expect(event(["__owner__"])).toMatchObject({
      ownerAssigned: true,
      assigneeTeamMemberIds: [],
      headcount: 4,
    });
  });
});

describe("booking again", () => {
  it("copies client, catalogue, schedule and money, and nothing else", () => {
    const payload = duplicateBookingPayload({
      _id: "b1",
      clientId: { _id: "c1", name: "Ada" },
      serviceIds: [{ _id: "s1", name: "Portrait", basePrice: 1000 }],
      addOnIds: ["a1"],
      title: "Ada portraits",
      eventDate: "2026-01-10",
      eventEndDate: "2026-01-12",
      eventTime: " 10:00 ",
      eventHours: 2,
      locationFee: 100,
      customNote: " Bring props ",
      discountAmount: 50,
      depositAmount: 250,
      totalAmount: 1050,
      headcount: 4,
      reminderOffsetsMinutes: [60],
    });
    expect(payload).toEqual({
      clientId: "c1",
      serviceIds: ["s1"],
      addOnIds: ["a1"],
      title: "Ada portraits",
      eventTitle: "Ada portraits",
      paymentMode: "pay_now",
      depositPercent: 24,
      eventDate: "2026-01-10",
      eventEndDate: "2026-01-12",
      eventTime: "10:00",
      eventHours: 2,
      locationFee: 100,
      customNote: "Bring props",
      discountAmount: 50,
      amounts: { clientTotal: 1050, depositAmount: 250, discountAmount: 50 },
    });
  });

  it("never sends an end date for an event and no amounts without money", () => {
    const payload = duplicateBookingPayload({
      booking_type: "event",
      eventDate: "2026-01-10",
      eventEndDate: "2026-01-12",
      depositPercent: 30,
    });
    expect(payload).toMatchObject({ bookingType: "event", depositPercent: 30, title: "Project" });
    expect(payload).not.toHaveProperty("eventEndDate");
    expect(payload).not.toHaveProperty("amounts");
  });

  it("carries quantities, quote lines and tax, so the copy's invoice adds up like the source's", () => {
    const source = {
      clientId: "c1",
      serviceIds: [{ _id: "s1", name: "Portrait", basePrice: 500 }],
      addOnIds: [{ _id: "a1", name: "Extra hour", price: 100 }],
      serviceQuantities: [{ serviceId: "s1", quantity: 2 }],
      addOnQuantities: [{ addOnId: "a1", quantity: 3, source: "rule", ruleType: "overtime" }],
      quoteLines: [{ label: "Travel", amount: 40 }],
      vatRate: 10,
      taxLabel: " IVA ",
      totalAmount: 1474,
    };
    const payload = duplicateBookingPayload(source);
    expect(payload).toMatchObject({
      serviceQuantities: source.serviceQuantities,
      addOnQuantities: source.addOnQuantities,
      quoteLines: source.quoteLines,
      vatRate: 10,
      taxLabel: "IVA",
    });
    // The copy as the service stores it reads back to the same invoice.
    const copy = {
      ...source,
      ...payload,
      totalAmount: (payload.amounts as { clientTotal: number }).clientTotal,
    };
    copy.serviceIds = source.serviceIds as never;
    copy.addOnIds = source.addOnIds as never;
    const before = bookingMoneySummary(source);
    const after = bookingMoneySummary(copy);
    expect(after.total).toBe(before.total);
    expect(after.vatAmount).toBe(before.vatAmount);
    expect(after.packages).toEqual(before.packages);
    expect(after.addOns).toEqual(before.addOns);
  });
});
