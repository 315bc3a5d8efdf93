import type { AllocationTransaction } from "../../lib";
import { joinClassNames } from "../../ui";
import {
  NEUTRAL_COLOUR,
  bucketTransactionLabel,
  isCredit,
  transactionDate,
} from "../lib/allocation";
import type { AmountFormatter } from "./money_text";

export interface TransactionRowProps {
  transaction: AllocationTransaction;
  fmt: AmountFormatter;
  /** The bucket's name with its colour dot (on the page of all buckets). */
  showBucket: boolean;
}

export function TransactionRow({ transaction, fmt, showBucket }: TransactionRowProps) {
  const credit = isCredit(transaction);
  const bucketName = transaction.bucket_name as string | undefined;
  const bucketColor = (transaction.bucket_color as string | null | undefined) ?? NEUTRAL_COLOUR;
  return (
    <div className="flex items-center gap-3 px-4 py-2.5" data-testid="bucket-activity-row">
      <div className="min-w-0 flex-1">
        <p className="truncate text-[13px]">{bucketTransactionLabel(transaction)}</p>
        <p className="flex items-center gap-1.5 truncate text-[12px] text-nobra-gray-400">
          {showBucket && bucketName && (
            <>
              <span className="h-2 w-2 rounded-full" style={{ backgroundColor: bucketColor }} />
              {bucketName} ·
            </>
          )}
          <span>{transactionDate(transaction.created_at)}</span>
        </p>
      </div>
      <span
        className={joinClassNames(
          "text-[13px] font-medium tabular-nums",
          credit ? "text-nobra-green" : "text-nobra-red",
        )}
      >
        {credit ? "+" : "−"}
        {fmt(transaction.amount)}
      </span>
    </div>
  );
}
