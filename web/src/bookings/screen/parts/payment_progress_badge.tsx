// How much of a booking's invoice is paid: a bar and a line of text.
import { joinClassNames } from "../../../ui";
import { paymentProgress, type BookingRecord, type PaymentState } from "../../lib";

const FILL: Record<PaymentState, string> = {
  full: "bg-nobra-green",
  overdue: "bg-nobra-red",
  partial: "bg-nobra-yellow",
  unpaid: "bg-nobra-primary/40",
  none: "bg-nobra-primary/40",
};

const TEXT: Record<PaymentState, string> = {
  full: "text-nobra-green",
  overdue: "text-nobra-red",
  partial: "text-nobra-gray-400",
  unpaid: "text-nobra-gray-400",
  none: "text-nobra-gray-400",
};

export function PaymentProgressBadge({
  booking,
  totalAmount,
  amountPaid,
  size = "sm",
}: {
  booking: BookingRecord;
  totalAmount: number | null | undefined;
  amountPaid: number | null | undefined;
  size?: "sm" | "md";
}) {
  const progress = paymentProgress(booking, totalAmount, amountPaid);
  return (
    <div className="flex min-w-0 flex-col gap-1" title={progress.tooltip ?? undefined}>
      <div
        className={joinClassNames(
          "w-full overflow-hidden rounded-full bg-nobra-overlay",
          size === "md" ? "h-2" : "h-1.5",
        )}
      >
        <div
          className={joinClassNames("h-full rounded-full", FILL[progress.state])}
          style={{ width: `${progress.fillPercent}%` }}
        />
      </div>
      <span className={joinClassNames("truncate text-[11px]", TEXT[progress.state])}>
        {progress.text}
      </span>
    </div>
  );
}
