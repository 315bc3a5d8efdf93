// Runs under several time zones (see scripts/test-timezones.sh): open balances are grouped by month.
import { describe, expect, it } from "vitest";
import { normalizeMoneyDashboard } from "./dashboard";
import {
  groupReceivablesByClient,
  mergeReceivables,
  openBalanceCountLabel,
  openBalancesSummary,
} from "./open_balances";

const now = new Date("2025-03-15T12:00:00Z");
const booking = (over: Record<string, unknown>) => ({
  _id: String(over._id),
  title: "Shoot",
  status: "active",
  totalAmount: 1000,
  amountPaid: 0,
  ...over,
});

describe("openBalancesSummary", () => {
  const bookings = [
    booking({ _id: "a", clientId: { _id: "c1", name: "Maria Santos" }, amountPaid: 400 }),
    booking({ _id: "b", clientId: "c1", client_name: "Maria Santos", status: "awaiting_payment" }),
    booking({
      _id: "c",
      clientId: "c2",
      clientName: "Lena",
      paymentStatus: "overdue",
      totalAmount: 2000,
    }),
    booking({ _id: "d", status: "active", totalAmount: 300, amountPaid: 300 }),
    booking({ _id: "e", status: "cancelled", amountPaid: 100 }),
    booking({ _id: "f", isShared: true }),
    booking({ _id: "g", is_shared: true }),
    booking({ _id: "h", isStandalone: true }),
    booking({ _id: "i", title: "No client", amountPaid: -50, totalAmount: 100 }),
  ];
  const d = openBalancesSummary(bookings, now);

  it("totals what the own active bookings still owe, overdue apart", () => {
    expect(d).toMatchObject({
      totalReceivable: 600 + 1000 + 2000 + 100,
      overdueReceivable: 3000,
      overdueCount: 2,
      currentReceivable: 700,
      currentCount: 2,
      receivableBookingCount: 4,
      collectedInPeriod: 700,
      collectedComparisonLabel: "Totals from your bookings on this device",
    });
  });

  it("groups by client, biggest first, the bookings without one together", () => {
    expect(
      d.clientReceivables.map((g) => [
        g.clientId,
        g.clientName,
        g.totalDue,
        g.bookingCount,
        g.overdueAmount,
      ]),
    ).toEqual([
      ["c2", "Lena", 2000, 1, 2000],
      ["c1", "Maria Santos", 1600, 2, 1000],
      [null, "Unassigned client", 100, 1, 0],
    ]);
    expect(openBalanceCountLabel(d.clientReceivables[1])).toBe("2 open balances · Overdue");
    expect(openBalanceCountLabel(d.clientReceivables[2])).toBe("1 open balance");
  });

  it("puts the collected sum in the current of six UTC months", () => {
    expect(d.collectedByMonth.map((m) => m.monthKey)).toEqual([
      "2024-10",
      "2024-11",
      "2024-12",
      "2025-01",
      "2025-02",
      "2025-03",
    ]);
    expect(d.collectedByMonth.at(-1)).toMatchObject({ amount: 700, isCurrentMonth: true });
    expect(d.collectedAverage6Months).toBe(117);
  });

  it("says so when nothing was collected", () => {
    expect(openBalancesSummary([], now).collectedComparisonLabel).toBe("No galleries recorded yet");
  });
});

describe("mergeReceivables", () => {
  const local = openBalancesSummary(
    [booking({ _id: "x", clientId: "c9", clientName: "Local" })],
    now,
  );
  const withGroups = normalizeMoneyDashboard({
    totalReceivable: 50,
    client_receivables: [{ clientId: "s", bookings: [{ id: "1", amountDue: 50 }] }],
  });
  const withoutGroups = normalizeMoneyDashboard({ totalReceivable: 70, overdue_count: 2 });

  it.each([
    ["the service's groups", withGroups, local, 50, 1],
    ["the device's groups when the service has none", withoutGroups, local, 1000, 1],
    ["the service's totals without groups", withoutGroups, openBalancesSummary([], now), 70, 0],
    ["the device's totals without a service", null, openBalancesSummary([], now), 0, 0],
  ])("takes %s", (_, service, device, total, groups) => {
    const r = mergeReceivables(service, device);
    expect(r.totalReceivable).toBe(total);
    expect(r.clientReceivables).toHaveLength(groups);
  });

  it("keeps the booking order inside a group", () => {
    const groups = groupReceivablesByClient([
      {
        id: "1",
        clientId: "a",
        clientName: "  A  ",
        bookingLabel: null,
        amountDue: 1,
        dueDate: null,
        isOverdue: false,
        status: "x",
      },
      {
        id: "2",
        clientId: "a",
        clientName: "B",
        bookingLabel: null,
        amountDue: 3,
        dueDate: null,
        isOverdue: false,
        status: "x",
      },
    ]);
    expect(groups[0].clientName).toBe("A");
    expect(groups[0].bookings.map((b) => b.id)).toEqual(["1", "2"]);
  });
});
