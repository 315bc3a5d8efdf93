// The public booking link's last 30 days, shown only while scheduling is on.
import { useEffect, useState } from "react";
import { getAvailability, getSchedulingStats, type SchedulingStats } from "../../lib";

export function BookingLinkStats() {
  const [stats, setStats] = useState<SchedulingStats | null>(null);
  useEffect(() => {
    let live = true;
    void (async () => {
      try {
        const availability = await getAvailability();
        if (!live || availability.schedulingEnabled !== true) return;
        const answer = await getSchedulingStats();
        if (live) setStats(answer);
      } catch {
        // The row stays hidden.
      }
    })();
    return () => {
      live = false;
    };
  }, []);
  if (!stats) return null;
  const figures = [
    { label: "Opened", value: String(stats.views) },
    { label: "Booked", value: String(stats.bookings) },
    { label: "Conversion", value: `${stats.conversionRate}%` },
  ];
  return (
    <section className="flex flex-col gap-3" data-testid="booking-link-stats">
      <h2 className="text-[15px] font-semibold text-nobra-fg">Booking link · Last 30 days</h2>
      <div className="grid grid-cols-3 gap-3">
        {figures.map((figure) => (
          <div
            key={figure.label}
            className="flex flex-col gap-0.5 rounded-card bg-nobra-card px-4 py-3 ring-1 ring-nobra-border"
          >
            <span className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
              {figure.label}
            </span>
            <span className="text-[20px] font-semibold text-nobra-fg tabular-nums">
              {figure.value}
            </span>
          </div>
        ))}
      </div>
    </section>
  );
}
