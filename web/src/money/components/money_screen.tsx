// The Money area: what came in, what went out and what is available for a period, the monthly
// chart, and what clients still owe today, grouped by client.
import { useEffect, useMemo, useRef, useState } from "react";
import { overdueTextClass, type BookingRecord } from "../../bookings";
import {
  getPaymentSettings,
  isPaymentSetupConfigured,
  normalizePaymentSettings,
  type PaymentSettings,
} from "../../lib";
import {
  Button,
  Card,
  EmptyState,
  FileIcon,
  RefreshIcon,
  joinClassNames,
  setCurrentCurrency,
  useCurrency,
  useToast,
} from "../../ui";
import { useMoneyDashboard } from "../hooks/use_money_dashboard";
import { useMoneyFiguresHidden } from "../hooks/use_money_figures_hidden";
import { useWindowEvent } from "../hooks/use_window_event";
import { EXPENSES_CHANGED_EVENT } from "../lib/expenses";
import {
  bookingCountLabel,
  moneyFigures,
  namesPreview,
  spentDetail,
  stillToCollectLine,
} from "../lib/figures";
import { openBalancesSummary } from "../lib/open_balances";
import { moneyPeriod, type PeriodSelection } from "../lib/periods";
import { ExpensesScreen } from "./expenses_screen";
import { HideFiguresButton } from "./hide_figures_button";
import { MoneyIllustration } from "./money_illustration";
import { useAmountText } from "./money_text";
import { MonthlyIncomeChart } from "./monthly_income_chart";
import { OutstandingClientGroup } from "./outstanding_client_group";
import { PeriodPicker } from "./period_picker";
import { MoneyReportDialog } from "./report_dialog";
import { MoneySetAsideScreen } from "./set_aside_screen";
import { StatCard } from "./stat_card";

export interface MoneyScreenProps {
  /** The user's own bookings, for the figures the device can work out itself. */
  bookings?: BookingRecord[];
  /** A change to a non-zero value reloads the dashboard. */
  refreshNonce?: number;
  onReturnToOrigin?: () => void;
  returnOriginLabel?: string;
  /** Opens a booking that still owes money; without it the rows only show. */
  onOpenBooking?: (bookingId: string) => void;
}

type Overlay = "expenses" | "set_aside" | null;

const REFRESH_SETTLE_MS = 600;

export function MoneyScreen({
  bookings = [],
  refreshNonce = 0,
  onReturnToOrigin,
  returnOriginLabel = "Back",
  onOpenBooking,
}: MoneyScreenProps) {
  const { showToast } = useToast();
  const currency = useCurrency();
  const { hidden } = useMoneyFiguresHidden();
  const { fmt } = useAmountText(hidden);
  const [period, setPeriod] = useState<PeriodSelection>(() => moneyPeriod("6m"));
  const { dashboard, failed, firstLoad, reload } = useMoneyDashboard(period, bookings.length > 0);
  const [refreshing, setRefreshing] = useState(false);
  const [overlay, setOverlay] = useState<Overlay>(null);
  const [reportOpen, setReportOpen] = useState(false);
  const [expensesReloadKey, setExpensesReloadKey] = useState(0);
  const [paymentSettings, setPaymentSettings] = useState<PaymentSettings | null>(null);

  const local = useMemo(() => openBalancesSummary(bookings), [bookings]);
  const figures = useMemo(() => moneyFigures(dashboard, local), [dashboard, local]);
  const hasData = dashboard !== null || failed || bookings.length > 0;

  useEffect(() => {
    let live = true;
    getPaymentSettings()
      .then((answer) => {
        const settings = normalizePaymentSettings(answer);
        if (!live || !settings) return;
        setPaymentSettings(settings);
        if (settings.currencyCode) {
          setCurrentCurrency(settings.currencyCode);
          void currency.refresh();
        }
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
    // Once per mount; the currency provider's refresh is stable for its lifetime.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const reloadQuietly = () => {
    void reload({ quiet: true });
    setExpensesReloadKey((key) => key + 1);
  };
  useWindowEvent(EXPENSES_CHANGED_EVENT, reloadQuietly);
  const seenNonce = useRef(refreshNonce);
  useEffect(() => {
    if (refreshNonce === seenNonce.current) return;
    seenNonce.current = refreshNonce;
    if (refreshNonce !== 0) reloadQuietly();
    // reloadQuietly changes with the period; only the nonce starts a reload here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [refreshNonce]);

  const refresh = async () => {
    setRefreshing(true);
    setExpensesReloadKey((key) => key + 1);
    const failure = await reload({ quiet: false });
    // Without bookings the failed load has said so already.
    if (failure === null) showToast("Money refreshed");
    else if (bookings.length > 0) showToast(failure, "error");
    window.setTimeout(() => setRefreshing(false), REFRESH_SETTLE_MS);
  };

  const busy = firstLoad || refreshing;
  const { barVisible, topBlockRef, scrollRef } = usePeriodBarFolding(hasData, overlay);

  if (overlay === "expenses") {
    return (
      <ExpensesScreen
        onClose={() => setOverlay(null)}
        initialDateRange={period}
        refreshKey={expensesReloadKey}
        hidden={hidden}
        fmt={fmt}
      />
    );
  }
  if (overlay === "set_aside") {
    return (
      <MoneySetAsideScreen
        onClose={() => {
          setOverlay(null);
          void reload({ quiet: true });
        }}
        fmt={fmt}
        hidden={hidden}
      />
    );
  }

  const availableClass =
    figures.available > 0
      ? "text-nobra-green"
      : figures.available < 0
        ? "text-nobra-red"
        : undefined;
  const setupNeeded = !isPaymentSetupConfigured(paymentSettings);

  return (
    <div className="flex h-full flex-col" data-testid="area-money">
      <header className="flex items-center gap-3 px-6 pt-5 pb-3">
        {onReturnToOrigin && (
          <Button variant="ghost" size="sm" onClick={onReturnToOrigin}>
            {returnOriginLabel}
          </Button>
        )}
        <MoneyIllustration className="hidden h-10 w-10 shrink-0 md:block" />
        <div className="min-w-0 flex-1">
          <h1 className="text-[17px] font-semibold">Money</h1>
          <p className="truncate text-[12px] text-nobra-gray-400" data-testid="money-subtitle">
            Cash in, cash out, and what’s still owed
            {failed && dashboard === null ? " · from bookings" : ""}
          </p>
        </div>
        <Button
          variant="secondary"
          size="sm"
          title="Export a money report (PDF / CSV)"
          data-testid="money-export"
          onClick={() => setReportOpen(true)}
        >
          <FileIcon className="h-4 w-4" />
          Export report
        </Button>
        {setupNeeded && (
          <span className="sr-only" data-testid="money-payments-setup">
            Payments — setup needed
          </span>
        )}
        <Button
          variant="ghost"
          size="sm"
          aria-label="Refresh"
          title="Refresh"
          disabled={busy}
          data-testid="money-refresh"
          onClick={() => void refresh()}
        >
          <RefreshIcon className={joinClassNames("h-4 w-4", busy && "animate-spin")} />
        </Button>
      </header>
      <div
        className={joinClassNames(
          "px-6 transition-all duration-200",
          barVisible ? "pb-3 opacity-100" : "pointer-events-none h-0 overflow-hidden opacity-0",
        )}
      >
        <PeriodPicker value={period} onChange={setPeriod} disabled={busy} />
      </div>
      <div ref={scrollRef} className="min-h-0 flex-1 overflow-y-auto px-6 pb-8">
        {firstLoad && !hasData ? (
          <LoadingBlocks />
        ) : (
          <div className="flex flex-col gap-4">
            <div ref={topBlockRef} className="flex flex-col gap-4">
              <div className="flex justify-end">
                <HideFiguresButton />
              </div>
              <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
                <StatCard
                  label="Collected"
                  value={fmt(figures.collected)}
                  detail="Payments received"
                  elevated
                  testId="money-collected"
                />
                <StatCard
                  label="Spent"
                  value={fmt(figures.spent)}
                  detail={spentDetail(figures.spent, figures.spentStudio, figures.spentOnJobs, fmt)}
                  testId="money-spent"
                />
                <StatCard
                  label="Available"
                  value={fmt(figures.available)}
                  valueClassName={hidden ? undefined : availableClass}
                  detail={
                    figures.setAside > 0 || figures.bucketNames.length > 0
                      ? "After money set aside"
                      : "Collected − spent"
                  }
                  tone={figures.available > 0 ? "green" : "default"}
                  testId="money-available"
                />
              </div>
              <MonthlyIncomeChart
                months={figures.months}
                average={figures.average}
                rangeTotal={figures.collected}
                rangeLabel={period.label}
                hidden={hidden}
              />
              <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
                <LinkCard
                  title="Money set aside"
                  subtitle="Reserved for things that matter"
                  amount={fmt(figures.setAside)}
                  names={namesPreview(figures.bucketNames)}
                  testId="money-set-aside-card"
                  onOpen={() => setOverlay("set_aside")}
                />
                <LinkCard
                  title="Expenses"
                  subtitle={`Spent in ${period.label.toLowerCase()}`}
                  amount={fmt(figures.spent)}
                  names={namesPreview(figures.categoryNames)}
                  testId="money-expenses-card"
                  onOpen={() => setOverlay("expenses")}
                />
              </div>
            </div>
            <section className="mt-2" data-testid="money-receivables">
              <div className="flex items-center justify-between">
                <h2 className="text-[14px] font-semibold">Still to collect</h2>
                <span className="flex items-center gap-1 text-[12px] text-nobra-gray-400">
                  {figures.stillToCollect > 0 && (
                    <FileIcon className="h-3.5 w-3.5 text-nobra-red" />
                  )}
                  As of today
                </span>
              </div>
              <p
                className={joinClassNames(
                  "mt-1 text-[22px] font-semibold tabular-nums",
                  overdueTextClass(figures.stillToCollect),
                )}
                data-testid="money-still-to-collect"
              >
                {fmt(figures.stillToCollect)}
              </p>
              <p className="text-[12px] text-nobra-gray-400">
                {stillToCollectLine(figures.receivableBookingCount, figures.clientGroups.length)}
              </p>
            </section>
            {figures.overdue > 0 && (
              <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
                <StatCard
                  label="Overdue"
                  value={fmt(figures.overdue)}
                  valueClassName="text-nobra-red"
                  detail={bookingCountLabel(figures.overdueCount)}
                  tone="warn"
                  testId="money-overdue"
                />
                <StatCard
                  label="Due soon"
                  value={fmt(figures.dueSoon)}
                  valueClassName={figures.dueSoon > 0 ? "text-nobra-yellow" : undefined}
                  className={figures.dueSoon > 0 ? "bg-nobra-yellow-soft" : undefined}
                  detail={bookingCountLabel(figures.dueSoonCount)}
                  testId="money-due-soon"
                />
              </div>
            )}
            <section className="flex flex-col gap-2">
              <h2 className="text-[14px] font-semibold">By client</h2>
              {figures.clientGroups.length === 0 ? (
                <Card>
                  <EmptyState
                    title="All caught up"
                    description="No outstanding balances right now."
                  />
                </Card>
              ) : (
                figures.clientGroups.map((group) => (
                  <OutstandingClientGroup
                    key={group.clientId ?? "__unassigned__"}
                    group={group}
                    fmt={fmt}
                    onOpenBooking={onOpenBooking}
                  />
                ))
              )}
            </section>
          </div>
        )}
      </div>
      <MoneyReportDialog open={reportOpen} onClose={() => setReportOpen(false)} />
    </div>
  );
}

function LinkCard(props: {
  title: string;
  subtitle: string;
  amount: string;
  names: string;
  testId: string;
  onOpen: () => void;
}) {
  return (
    <Card className="flex flex-col gap-1 p-4" data-testid={props.testId}>
      <div className="flex items-center justify-between">
        <p className="text-[13px] font-semibold">{props.title}</p>
        <button
          type="button"
          className="text-[12px] font-medium text-nobra-primary hover:underline"
          onClick={props.onOpen}
        >
          View all →
        </button>
      </div>
      <p className="text-[12px] text-nobra-gray-400">{props.subtitle}</p>
      <p
        className="mt-1 text-[20px] font-semibold tabular-nums"
        data-testid={`${props.testId}-value`}
      >
        {props.amount}
      </p>
      {props.names && <p className="truncate text-[12px] text-nobra-gray-400">{props.names}</p>}
    </Card>
  );
}

function LoadingBlocks() {
  return (
    <div className="flex flex-col gap-3" aria-busy="true" data-testid="money-loading">
      <div className="grid grid-cols-3 gap-3">
        {[0, 1, 2].map((i) => (
          <div key={i} className="h-[92px] animate-pulse rounded-card bg-nobra-surface-2" />
        ))}
      </div>
      <div className="h-[180px] animate-pulse rounded-card bg-nobra-surface-2" />
      <div className="h-[96px] animate-pulse rounded-card bg-nobra-surface-2" />
    </div>
  );
}

/**
 * The period bar shows while the top block is in view and folds once it scrolls out. The block
 * is drawn anew when a page over the screen closes, so the observer follows `overlay` too.
 */
function usePeriodBarFolding(hasData: boolean, overlay: Overlay) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const topBlockRef = useRef<HTMLDivElement>(null);
  const [inView, setInView] = useState(true);
  useEffect(() => {
    const root = scrollRef.current;
    const target = topBlockRef.current;
    if (!root || !target || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => setInView(entries.some((entry) => entry.isIntersecting)),
      { root, threshold: 0 },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [hasData, overlay]);
  return { barVisible: inView || !hasData, topBlockRef, scrollRef };
}
