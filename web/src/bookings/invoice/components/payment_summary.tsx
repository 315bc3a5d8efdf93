// The money panel of a booking: what is due now and when, how far the client has paid, the
// installments, the priced breakdown and the invoice note.
import type { Booking } from "../../../lib";
import { formatAmount, joinClassNames } from "../../../ui";
import {
  balanceTextClass,
  bookingCustomNote,
  bookingMoneySummary,
  bookingPaymentSchedule,
  discountTextClass,
  formatEventDateRange,
  formatShortDate,
  hasPaymentSchedule,
  installmentPosition,
  invoiceNumberLabel,
  isBookingOverdue,
  isMultiDayEvent,
  isRealDate,
  lineItemQuantityText,
  nextUnsettledInstallment,
  type Installment,
  type PriceBreakdown,
} from "../../lib";
import { SummaryRow } from "./summary_row";

function rowSuffix(dueDate: string | null, overdue: boolean): string {
  if (!dueDate || !isRealDate(dueDate)) return overdue ? " · Overdue" : "";
  const date = formatShortDate(dueDate);
  return overdue ? ` · Overdue since ${date}` : ` · Due ${date}`;
}

function taxRowLabel(summary: PriceBreakdown): string {
  const { taxLabel, vatRate } = summary;
  if (taxLabel && vatRate) return `${taxLabel} (${vatRate}%)`;
  if (taxLabel) return taxLabel;
  if (vatRate) return `VAT (${vatRate}%)`;
  return "VAT";
}

function ProgressBar({ fraction, tone }: { fraction: number; tone: "green" | "red" }) {
  return (
    <span className="h-1 flex-1 overflow-hidden rounded-full bg-nobra-surface-2">
      <span
        className={joinClassNames(
          "block h-full rounded-full",
          tone === "red" ? "bg-nobra-red" : "bg-nobra-green",
        )}
        style={{ width: `${Math.max(0, Math.min(1, fraction)) * 100}%` }}
      />
    </span>
  );
}

function Breakdown({ summary }: { summary: PriceBreakdown }) {
  const lines = [...summary.packages, ...summary.addOns, ...summary.extraLineItems];
  return (
    <div className="flex flex-col border-t border-nobra-border pt-2">
      <span className="pb-1 text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-400">
        Breakdown
      </span>
      {lines.map((line, index) => (
        <SummaryRow
          key={`${line.name}-${index}`}
          label={line.name}
          detail={lineItemQuantityText(line) || undefined}
          badge={line.badge}
          value={formatAmount(line.price)}
        />
      ))}
      {summary.discountAmount > 0 ? (
        <SummaryRow
          label="Discount"
          muted
          value={`\u2212${formatAmount(summary.discountAmount)}`}
          valueClassName={discountTextClass()}
        />
      ) : null}
      {summary.vatAmount > 0 ? (
        <SummaryRow label={taxRowLabel(summary)} value={formatAmount(summary.vatAmount)} />
      ) : null}
      <SummaryRow label="Total" emphasis="total" value={formatAmount(summary.total)} />
    </div>
  );
}

interface Headline {
  label: string;
  amount: number;
  className: string;
}

function headlineOf(
  summary: PriceBreakdown,
  next: Installment | null,
  position: { index: number; total: number } | null,
  facts: { depositDue: boolean; dueNow: number; dueDate: string | null; overdue: boolean },
): Headline | null {
  if (summary.balanceDue > 0 && next) {
    const place = position ? ` · Installment ${position.index} of ${position.total}` : "";
    return {
      label: `${next.label}${place}${rowSuffix(next.dueDate, next.overdue)}`,
      amount: next.outstanding,
      className: balanceTextClass(next.outstanding, next.overdue),
    };
  }
  if (summary.balanceDue > 0) {
    const base = facts.depositDue ? "Due now" : "Balance due";
    const suffix = facts.depositDue ? "" : rowSuffix(facts.dueDate, facts.overdue);
    return {
      label: `${base}${suffix}`,
      amount: facts.dueNow,
      className: facts.depositDue
        ? "text-nobra-fg"
        : balanceTextClass(summary.balanceDue, facts.overdue),
    };
  }
  if (summary.amountPaid > 0) {
    return { label: "Paid in full", amount: summary.amountPaid, className: "text-nobra-green" };
  }
  return null;
}

export function PaymentSummary({ booking }: { booking: Booking }) {
  const summary = bookingMoneySummary(booking);
  if (!(summary.total > 0)) return null;
  const depositPaid = summary.depositRequired > 0 && summary.amountPaid >= summary.depositRequired;
  const depositDue = !depositPaid && summary.depositRequired > 0;
  const dueNow = depositDue
    ? Math.max(0, summary.depositRequired - summary.amountPaid)
    : summary.balanceDue;
  const balanceLater = depositDue ? Math.max(0, summary.total - summary.depositRequired) : 0;
  const dueDate =
    summary.paymentDueDate && isRealDate(summary.paymentDueDate) ? summary.paymentDueDate : null;
  const overdue = isBookingOverdue(booking);
  const plan = hasPaymentSchedule(booking) ? bookingPaymentSchedule(booking) : [];
  const next = nextUnsettledInstallment(plan);
  const headline = headlineOf(summary, next, installmentPosition(plan), {
    depositDue,
    dueNow,
    dueDate,
    overdue,
  });
  const invoiceNumber = invoiceNumberLabel(
    typeof booking.invoiceNumber === "number" ? booking.invoiceNumber : null,
  );
  const start = booking.eventDate as string | undefined;
  const end = booking.eventEndDate as string | undefined;
  const note = bookingCustomNote(booking);
  const settled = plan.filter((row) => row.settled).length;
  const paidShare = summary.total > 0 ? summary.amountPaid / summary.total : 0;

  return (
    <div className="flex flex-col gap-3" data-testid="payment-summary">
      {invoiceNumber || isMultiDayEvent(start, end) ? (
        <div className="flex items-center justify-between text-[11px] text-nobra-gray-400">
          {invoiceNumber ? (
            <span className="font-semibold uppercase tracking-wide">{invoiceNumber}</span>
          ) : (
            <span />
          )}
          {isMultiDayEvent(start, end) ? <span>{formatEventDateRange(start, end)}</span> : null}
        </div>
      ) : null}
      {headline ? (
        <div className="flex flex-col gap-0.5">
          <span className="text-[12px] text-nobra-gray-400" data-testid="payment-headline">
            {headline.label}
          </span>
          <span
            className={joinClassNames("text-[24px] font-semibold tabular-nums", headline.className)}
            data-testid="payment-headline-amount"
          >
            {formatAmount(headline.amount)}
          </span>
        </div>
      ) : null}
      {plan.length > 1 ? (
        <div className="flex flex-col gap-1.5">
          <div className="flex gap-1">
            {plan.map((row, index) => (
              <ProgressBar
                key={row.id ?? index}
                fraction={row.amount > 0 ? (row.amount - row.outstanding) / row.amount : 1}
                tone={row.overdue ? "red" : "green"}
              />
            ))}
          </div>
          <span className="text-[11px] text-nobra-gray-400">
            {`${settled} of ${plan.length} installments paid · ${formatAmount(summary.amountPaid)} of ${formatAmount(summary.total)}`}
          </span>
        </div>
      ) : summary.amountPaid > 0 && summary.balanceDue > 0 ? (
        <div className="flex flex-col gap-1.5">
          <div className="flex">
            <ProgressBar fraction={Math.max(0.04, paidShare)} tone="green" />
          </div>
          <span className="text-[11px] text-nobra-gray-400">
            {`${formatAmount(summary.amountPaid)} of ${formatAmount(summary.total)} collected · ${Math.round(paidShare * 100)}%`}
          </span>
        </div>
      ) : null}
      <div className="flex flex-col">
        {plan.length > 0
          ? plan.map((row, index) => (
              <SummaryRow
                key={row.id ?? index}
                label={`${row.label}${rowSuffix(row.dueDate, row.overdue)}`}
                value={formatAmount(row.amount)}
                badge={row.settled ? "Paid" : undefined}
                muted={row.settled}
                valueClassName={row.settled ? "text-nobra-green" : undefined}
              />
            ))
          : null}
        {plan.length === 0 && depositDue ? (
          <>
            <SummaryRow
              label="Deposit required"
              value={
                summary.depositPercent
                  ? `${formatAmount(summary.depositRequired)} (${summary.depositPercent}%)`
                  : formatAmount(summary.depositRequired)
              }
            />
            {balanceLater > 0 ? (
              <SummaryRow
                label={`Balance later${dueDate ? ` · Due ${formatShortDate(dueDate)}` : ""}`}
                value={formatAmount(balanceLater)}
              />
            ) : null}
          </>
        ) : null}
        {summary.amountPaid > 0 && summary.balanceDue > 0 ? (
          <SummaryRow
            label="Amount paid"
            value={formatAmount(summary.amountPaid)}
            valueClassName="text-nobra-green"
          />
        ) : null}
      </div>
      {summary.hasBreakdown ? <Breakdown summary={summary} /> : null}
      {note ? (
        <div className="flex flex-col gap-1 border-t border-nobra-border pt-2">
          <span className="text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-400">
            Notes
          </span>
          <p className="whitespace-pre-wrap text-[12px] text-nobra-fg">{note}</p>
        </div>
      ) : null}
    </div>
  );
}
