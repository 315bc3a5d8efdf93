import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { eventHoursOf, hoursBetween, priceOf } from "../src/routes/booking_rules.ts";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();
let token = "";
const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = await sessionToken(service.current);
});

describe("booking figures", () => {
  it("works out hours between times, across midnight, and only for timed bookings", () => {
    const cases: [string | undefined, string | undefined, number | null][] = [
      ["10:00", "18:00", 8],
      ["22:00", "01:30", 3.5],
      ["09:00", "09:00", 24],
      ["10:00", undefined, null],
      ["25:00", "26:00", null],
    ];
    for (const [start, end, hours] of cases)
      assert.equal(hoursBetween(start, end), hours, `${start}–${end}`);
    assert.equal(eventHoursOf({ eventTime: "10:00", eventEndTime: "12:15" }), 2.25);
    assert.equal(eventHoursOf({ eventTime: "10:00", eventEndTime: "12:00", isAllDay: true }), null);
    assert.equal(eventHoursOf({ eventHours: 5 }), 5);
  });

  it("taxes the discounted price, a fixed discount before a percentage", () => {
    const cases: [Parameters<typeof priceOf>[0], { vatAmount: number; totalAmount: number }][] = [
      [
        { subtotal: 1000, vatRate: 23 },
        { vatAmount: 230, totalAmount: 1230 },
      ],
      [
        { subtotal: 1000, discountAmount: 200, discountPercent: 50, vatRate: 10 },
        { vatAmount: 80, totalAmount: 880 },
      ],
      [
        { subtotal: 1000, discountPercent: 10, vatRate: 7.5 },
        { vatAmount: 68, totalAmount: 968 },
      ],
      [
        { subtotal: 100, discountAmount: 500, vatRate: 20 },
        { vatAmount: 0, totalAmount: 0 },
      ],
      [{ subtotal: 350 }, { vatAmount: 0, totalAmount: 350 }],
      // 34.5 in decimals, just below it in binary: rounds up as the page does.
      [
        { subtotal: 1500, vatRate: 2.3 },
        { vatAmount: 35, totalAmount: 1535 },
      ],
    ];
    for (const [input, expected] of cases) {
      const { vatAmount, totalAmount } = priceOf(input);
      assert.deepEqual({ vatAmount, totalAmount }, expected, JSON.stringify(input));
    }
  });

  it("keeps vatAmount and eventHours on create and on edit", async () => {
    const created = await call("POST", "/bookings", {
      clientId: "client-lena",
      services: [{ id: "svc-portrait" }],
      title: "Taxed",
      eventDate: "2027-09-01",
      eventTime: "10:00",
      eventEndTime: "11:30",
      vatRate: 20,
    });
    assert.equal(created.status, 201);
    assert.deepEqual(
      [created.body.vatAmount, created.body.totalAmount, created.body.eventHours],
      [70, 420, 1.5],
    );
    const edited = await call("PATCH", `/bookings/${created.body._id}`, {
      locationFee: 50,
      eventEndTime: "13:00",
    });
    assert.deepEqual(
      [edited.body.vatAmount, edited.body.totalAmount, edited.body.eventHours],
      [80, 480, 3],
    );
  });

  it("lists upcoming bookings soonest first", async () => {
    const upcoming = (await call("GET", "/bookings?group=upcoming")).body as {
      eventDate?: string;
    }[];
    const dates = upcoming.map((b) => b.eventDate ?? "~");
    assert.deepEqual(dates, [...dates].sort());
    assert.ok(
      upcoming.some((b) => (b as { bookingType?: string }).bookingType === "event"),
      "a rental",
    );
  });
});

describe("conflict check", () => {
  it("answers whether the date is blocked as true or false", async () => {
    const check = (eventDate: string) =>
      call("POST", "/bookings/check-conflicts", {
        calendarId: "cal-main",
        eventDate,
        eventTime: "11:00",
        eventEndTime: "12:00",
        isAllDay: false,
        bookingType: "shoot",
      });
    for (const [date, blocked] of [
      ["2027-01-01", true],
      ["2027-02-14", false],
      ["2027-06-13", false],
    ] as const) {
      const answer = await check(date);
      assert.equal(answer.status, 200);
      assert.equal(answer.body.blockedDate, blocked, date);
    }
  });
});

describe("calendars", () => {
  it("archives a calendar that has bookings and deletes an empty one", async () => {
    assert.deepEqual((await call("DELETE", "/calendars/cal-studio")).body, {
      archived: true,
      bookings: 1,
    });
    const listed = (await call("GET", "/calendars")).body.calendars as {
      id: string;
      archived: boolean;
    }[];
    assert.equal(listed.find((c) => c.id === "cal-studio")?.archived, true);
    const empty = await call("POST", "/calendars", { name: "Kit", type: "resource" });
    assert.equal(empty.body.calendar.visibility, "studio_wide");
    assert.deepEqual((await call("DELETE", `/calendars/${empty.body.calendar.id}`)).body, {
      archived: false,
      bookings: 0,
    });
    assert.equal((await call("POST", "/calendars", { name: "X", type: "bookings" })).status, 400);
  });
});

describe("payment details", () => {
  it("never answers a full account number to the studio, and shows it on the client's page", async () => {
    const changed = await call("PATCH", "/money/payment-settings", {
      bankAccountNumber: "PT50 1111 2222 3333 4444 5",
    });
    assert.equal(changed.status, 200);
    assert.equal(changed.body.bankAccountNumberMasked, "•••• 4445");
    assert.equal(
      Object.keys(changed.body).some((key) => /^(payout_?)?bank_?account_?number$/i.test(key)),
      false,
    );
    const page = await fetch(`${service.current.url}/site/b/NL-1005`);
    const { booking } = (await page.json()) as {
      booking: { bankDetails: { bankAccountNumber: string }; [field: string]: unknown };
    };
    assert.equal(booking.bankDetails.bankAccountNumber, "PT50 1111 2222 3333 4444 5");
    assert.equal(typeof booking.paymentInstructions, "string");
    assert.equal(typeof booking.operationPolicy, "string");
    assert.equal((await fetch(`${service.current.url}/site/b/NOPE`)).status, 404);
  });
});

describe("seeding at scale", () => {
  it("adds the asked numbers of records, reachable through the API", async () => {
    const seeded = (await control(service.current, "POST", "/seed/scale", {
      clients: 5,
      bookings: 20,
      galleries: 4,
      galleryFiles: 500,
      payments: 30,
      notifications: 50,
    })) as { bookingIds: string[]; galleryIds: string[]; largeGalleryId: string };
    assert.equal(seeded.bookingIds.length, 20);
    const gallery = await call("GET", `/selections/${seeded.largeGalleryId}`);
    assert.equal(gallery.body.files.length, 500);
    const notes = await call("GET", "/notifications/unread-count");
    assert.equal(notes.body.count, 52);
    assert.equal(
      await control(service.current, "POST", "/seed/scale", { bookings: -1 }).catch(() => null),
      null,
    );
  });
});
