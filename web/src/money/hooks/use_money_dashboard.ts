// The Money screen's dashboard for its period: the cached answer at once, then a fresh one.
// Only the answer for the period still chosen is shown; a late one for another is cached only.
import { useCallback, useEffect, useRef, useState } from "react";
import { fetchMoneyDashboard, invalidateMoneyDashboard, peekMoneyDashboard } from "../../lib";
import { useToast, errorText } from "../../ui";
import { normalizeMoneyDashboard, type MoneyDashboard } from "../lib/dashboard";
import type { PeriodSelection } from "../lib/periods";

const normalized = (answer: unknown) =>
  normalizeMoneyDashboard(answer) ?? (answer as MoneyDashboard | null);

export interface MoneyDashboardState {
  dashboard: MoneyDashboard | null;
  failed: boolean;
  firstLoad: boolean;
  /**
   * Loads again for the current period; quiet loads show no placeholder and no toast. Gives the
   * failure's message, or null when the dashboard loaded.
   */
  reload: (options?: { quiet?: boolean; invalidate?: boolean }) => Promise<string | null>;
}

export function useMoneyDashboard(
  period: PeriodSelection,
  hasBookings: boolean,
): MoneyDashboardState {
  const { showToast } = useToast();
  const { from, to } = period;
  const [dashboard, setDashboard] = useState<MoneyDashboard | null>(() => {
    const cached = peekMoneyDashboard(from, to);
    return cached === undefined ? null : normalized(cached);
  });
  const [failed, setFailed] = useState(false);
  const [firstLoad, setFirstLoad] = useState(false);
  const seq = useRef(0);
  const hasBookingsRef = useRef(hasBookings);
  hasBookingsRef.current = hasBookings;

  const load = useCallback(
    async (quiet: boolean): Promise<string | null> => {
      const mine = ++seq.current;
      if (!quiet && peekMoneyDashboard(from, to) === undefined) setFirstLoad(true);
      try {
        const answer = await fetchMoneyDashboard(from, to);
        if (mine !== seq.current) return null;
        setDashboard(normalized(answer));
        setFailed(false);
        return null;
      } catch (error) {
        const message = errorText(error, "Could not load money dashboard");
        if (mine !== seq.current) return message;
        setDashboard(null);
        setFailed(true);
        if (!hasBookingsRef.current && !quiet) showToast(message, "error");
        return message;
      } finally {
        if (mine === seq.current) setFirstLoad(false);
      }
    },
    [from, to, showToast],
  );

  useEffect(() => {
    const cached = peekMoneyDashboard(from, to);
    if (cached !== undefined) setDashboard(normalized(cached));
    void load(cached !== undefined);
  }, [from, to, load]);

  const reload = useCallback(
    async ({ quiet = true, invalidate = true } = {}) => {
      if (invalidate) invalidateMoneyDashboard();
      return load(quiet);
    },
    [load],
  );
  return { dashboard, failed, firstLoad, reload };
}
