import { describe, expect, it } from "vitest";
import { normalizeMoneyDashboard } from "./dashboard";

const now = new Date("2025-03-31T12:00:00Z");

describe("normalizeMoneyDashboard", () => {
  it("reads either spelling, numbers sent as text, and fills every missing field", () => {
    const d = normalizeMoneyDashboard(
      {
        range_collected: 0,
        collected_by_month: [
          { month_key: "2025-02", amount: "700" },
          { monthKey: "2025-03", monthLabel: "Mar", amount: 500, is_current_month: true },
          { amount: 99 },
          "junk",
        ],
        spent_in_period: "300",
        collectedChangePercent: 0,
      },
      now,
    );
    expect(d).toMatchObject({
      period: "this_month",
      periodLabel: "",
      rangeCollected: 1200,
      spentInPeriod: 300,
      netCash: 900,
      collectedChangePercent: 0,
      collectedComparisonLabel: null,
      collectedAverage6Months: 600,
      asOf: now.toISOString(),
      allocationBuckets: [],
    });
    expect(d?.collectedByMonth.map((m) => [m.monthKey, m.monthLabel, m.isCurrentMonth])).toEqual([
      ["2025-02", "2025-02", false],
      ["2025-03", "Mar", true],
    ]);
  });

  it("keeps a net cash the service sent, even 0, and a missing change percent as null", () => {
    const d = normalizeMoneyDashboard({
      net_cash: 0,
      rangeCollected: 500,
      collected_change_percent: null,
    });
    expect(d?.netCash).toBe(0);
    expect(d?.collectedChangePercent).toBeNull();
  });

  it("works out client groups and drops what cannot be shown", () => {
    const d = normalizeMoneyDashboard({
      client_receivables: [
        {
          client_id: "c1",
          total_due: 0,
          bookings: [
            { _id: "b1", amount_due: 100, is_overdue: true },
            { id: "b2", amountDue: 50 },
            { amount_due: 70 },
          ],
        },
        { clientId: "c2", bookings: [{ id: "b3", amount_due: 0 }] },
        { clientId: "c3", clientName: "Big", totalDue: 400, bookings: [] },
      ],
      allocation_buckets: [
        { bucket_id: "", balance: 5 },
        { bucketId: "k", balance: "12" },
      ],
    });
    expect(
      d?.clientReceivables.map((g) => [g.clientId, g.totalDue, g.bookingCount, g.overdueAmount]),
    ).toEqual([
      ["c3", 400, 0, 0],
      ["c1", 150, 2, 100],
    ]);
    expect(d?.clientReceivables[1].bookings[1]).toMatchObject({
      id: "b2",
      status: "pending",
      clientName: null,
    });
    expect(d?.clientReceivables[1].clientName).toBe("Unassigned client");
    expect(d?.allocationBuckets).toEqual([
      { bucketId: "k", bucketName: "Bucket", bucketColor: null, balance: 12 },
    ]);
  });

  it.each([null, "text", 3, [1]])("gives nothing for %j", (answer) => {
    expect(normalizeMoneyDashboard(answer)).toBeNull();
  });
});
