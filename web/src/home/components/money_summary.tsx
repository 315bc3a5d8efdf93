// Money at a glance: collected this month, what is owed and what is overdue.
import { formatMoney } from "../../ui";
import {
  HIDDEN_AMOUNT,
  HideFiguresButton,
  useMoneyFiguresHidden,
  type MoneyDashboard,
} from "../../money";
import { outstandingHint, overdueHint } from "../lib/home_texts";
import { HomeStatTile } from "./home_stat_tile";

export function MoneySummary({
  money,
  onNavigateToMoney,
}: {
  money: MoneyDashboard;
  onNavigateToMoney?: () => void;
}) {
  const { hidden } = useMoneyFiguresHidden();
  const amount = (value: number) => (hidden ? HIDDEN_AMOUNT : formatMoney(value));
  const collected = (
    <>
      <span className="text-[11px] font-semibold tracking-wide text-white/80 uppercase">
        Collected
      </span>
      <span
        className="text-[32px] leading-tight font-semibold tabular-nums"
        data-testid="home-collected"
      >
        {amount(money.collectedInPeriod)}
      </span>
      <span className="text-[12px] text-white/80">This month</span>
    </>
  );
  const collectedClass =
    "relative flex min-w-0 flex-col gap-1 overflow-hidden rounded-card bg-nobra-primary px-5 py-4 text-left text-white";
  return (
    <section className="flex flex-col gap-3" aria-label="Money">
      <div className="flex items-center justify-between">
        <h2 className="text-[15px] font-semibold text-nobra-fg">Money</h2>
        <HideFiguresButton />
      </div>
      <div className="grid grid-cols-1 gap-3 md:grid-cols-[1.4fr_1fr_1fr]">
        {onNavigateToMoney ? (
          <button type="button" className={collectedClass} onClick={onNavigateToMoney}>
            {collected}
            <CoinsDecoration />
          </button>
        ) : (
          <div className={collectedClass}>
            {collected}
            <CoinsDecoration />
          </div>
        )}
        <HomeStatTile
          label="Outstanding"
          value={amount(money.totalReceivable)}
          hint={outstandingHint(money.receivableBookingCount)}
          tone="info"
          onClick={onNavigateToMoney}
        />
        <HomeStatTile
          label="Overdue"
          value={amount(money.overdueReceivable)}
          hint={overdueHint(money.overdueCount)}
          tone={money.overdueReceivable > 0 ? "warn" : "default"}
          onClick={onNavigateToMoney}
        />
      </div>
    </section>
  );
}

function CoinsDecoration() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 120 80"
      className="pointer-events-none absolute -right-4 -bottom-4 h-24 w-36 text-white/15"
      fill="currentColor"
    >
      <ellipse cx="70" cy="60" rx="34" ry="12" />
      <ellipse cx="70" cy="48" rx="34" ry="12" />
      <ellipse cx="70" cy="36" rx="34" ry="12" />
      <circle cx="28" cy="30" r="18" />
    </svg>
  );
}
