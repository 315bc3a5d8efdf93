// The price of a booking whose invoice the client already has: why it is locked, and its lines.
import { formatAmount } from "../../ui";
import type { bookingMoneySummary } from "../lib";

export function LockedPrice({
  reason,
  sessionEditable,
  summary,
}: {
  reason: string;
  sessionEditable: boolean;
  summary: ReturnType<typeof bookingMoneySummary>;
}) {
  const lines = [...summary.packages, ...summary.addOns, ...summary.extraLineItems];
  return (
    <div className="flex flex-col gap-3" data-testid="edit-booking-locked">
      <p className="text-[12px] text-nobra-gray-400">
        {reason}
        {sessionEditable ? " Session details on the left can still be changed." : ""}
      </p>
      {summary.hasBreakdown && (
        <div className="flex flex-col gap-1.5 rounded-[12px] p-3 ring-1 ring-nobra-border">
          <span className="text-[12px] font-medium text-nobra-gray-300">Invoice</span>
          {lines.map((line, index) => (
            <div key={`${line.name}-${index}`} className="flex justify-between gap-2 text-[12px]">
              <span className="truncate">
                {line.name}
                {line.quantity && line.quantity > 1 ? ` × ${line.quantity}` : ""}
              </span>
              <span className="tabular-nums">{formatAmount(line.price)}</span>
            </div>
          ))}
          <div className="flex justify-between gap-2 border-t border-nobra-border pt-1.5 text-[13px] font-semibold">
            <span>Total</span>
            <span className="tabular-nums">{formatAmount(summary.total)}</span>
          </div>
        </div>
      )}
    </div>
  );
}
