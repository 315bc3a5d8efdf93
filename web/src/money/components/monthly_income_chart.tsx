import { useEffect, useMemo, useState } from "react";
import { Card, joinClassNames } from "../../ui";
import type { MonthlyCollected } from "../lib/dashboard";
import { CHART_BAR_AREA_PX, chartBarHeight, defaultChartMonth } from "../lib/figures";
import { useAmountText } from "./money_text";

export interface MonthlyIncomeChartProps {
  months: MonthlyCollected[];
  average: number;
  rangeTotal: number;
  rangeLabel?: string;
  className?: string;
  hidden?: boolean;
}

export function MonthlyIncomeChart({
  months,
  average,
  rangeTotal,
  rangeLabel,
  className,
  hidden = false,
}: MonthlyIncomeChartProps) {
  const { fmt, compact, symbol } = useAmountText(hidden);
  const fallback = defaultChartMonth(months);
  const [selected, setSelected] = useState(fallback);
  useEffect(() => setSelected(fallback), [fallback]);
  const largest = useMemo(() => Math.max(1, ...months.map((m) => m.amount)), [months]);
  const chosen = months.find((m) => m.monthKey === selected) ?? null;

  return (
    <Card className={joinClassNames("p-4", className)} data-testid="money-chart">
      <div className="flex items-start justify-between gap-4">
        <div className="min-w-0">
          <p className="text-[12px] font-medium text-nobra-gray-400">
            Collected{rangeLabel ? ` · ${rangeLabel}` : ""}
          </p>
          <p className="mt-1 text-[24px] font-semibold tabular-nums">{fmt(rangeTotal)}</p>
          <p className="mt-0.5 text-[12px] text-nobra-gray-400">
            {chosen
              ? `${chosen.monthLabel} ${fmt(chosen.amount)} · ${chosen.isCurrentMonth ? "month to date" : "full month"}`
              : "No galleries in this range"}
          </p>
        </div>
        {average > 0 && months.length > 1 && (
          <div className="text-right">
            <p className="text-[11px] text-nobra-gray-400">Period avg</p>
            <p className="text-[13px] font-semibold tabular-nums">
              {hidden ? compact(average) : `${symbol}${compact(average)}`}
            </p>
          </div>
        )}
      </div>
      {months.length === 0 ? (
        <p className="mt-6 text-center text-[12px] text-nobra-gray-400">
          No galleries in this range.
        </p>
      ) : (
        <div role="listbox" aria-label="Galleries by month" className="mt-4 flex items-end gap-2">
          {months.map((month) => {
            const active = month.monthKey === selected;
            const label = `${month.monthLabel}: ${fmt(month.amount)}`;
            return (
              <button
                key={month.monthKey}
                type="button"
                role="option"
                aria-selected={active}
                aria-label={label}
                title={label}
                className="flex min-w-0 flex-1 basis-0 flex-col items-center gap-1"
                onClick={() => setSelected(month.monthKey)}
              >
                <span
                  className={joinClassNames(
                    "text-[10px] tabular-nums",
                    active ? "text-nobra-primary" : "text-nobra-gray-400",
                  )}
                >
                  {month.amount > 0 ? compact(month.amount) : "—"}
                </span>
                <span
                  className="flex w-full items-end justify-center"
                  style={{ height: CHART_BAR_AREA_PX }}
                >
                  <span
                    className={joinClassNames(
                      "w-full max-w-[44px] rounded-[6px]",
                      active ? "bg-nobra-primary" : "bg-nobra-surface-3",
                    )}
                    style={{ height: chartBarHeight(month.amount, largest) }}
                  />
                </span>
                <span
                  className={joinClassNames(
                    "text-[11px]",
                    active ? "font-medium text-nobra-primary" : "text-nobra-gray-400",
                  )}
                >
                  {month.monthLabel}
                </span>
              </button>
            );
          })}
        </div>
      )}
    </Card>
  );
}
