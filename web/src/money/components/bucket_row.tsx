import type { AllocationBucket } from "../../lib";
import { joinClassNames } from "../../ui";
import { NEUTRAL_COLOUR, bucketProgressPercent } from "../lib/allocation";
import { HIDDEN_AMOUNT } from "../lib/figures_hidden";
import type { AmountFormatter } from "./money_text";
import { WithdrawFromBucketForm } from "./withdraw_form";

export interface BucketRowProps {
  bucket: AllocationBucket;
  hidden: boolean;
  fmt: AmountFormatter;
  withdrawing: boolean;
  onOpenDetail: () => void;
  onStartWithdraw: () => void;
  onCancelWithdraw: () => void;
  onWithdrawDone: () => void;
}

export function BucketTile({
  color,
  className,
}: {
  color: string | null | undefined;
  className?: string;
}) {
  const shade = color ?? NEUTRAL_COLOUR;
  return (
    <span
      className={joinClassNames(
        "flex h-8 w-8 shrink-0 items-center justify-center rounded-[10px]",
        className,
      )}
      style={{ backgroundColor: `${shade}29` }}
    >
      <span className="h-3 w-3 rounded-[4px]" style={{ backgroundColor: shade }} />
    </span>
  );
}

export function BucketRow(props: BucketRowProps) {
  const { bucket, hidden, fmt } = props;
  const target = bucket.target ?? 0;
  const percent = target > 0 ? bucketProgressPercent(bucket.balance, target) : 0;
  const color = bucket.color ?? NEUTRAL_COLOUR;
  return (
    <div className="group px-4 py-3" data-testid="bucket-row">
      <div className="flex items-center gap-3">
        <BucketTile color={bucket.color} />
        <button
          type="button"
          className="min-w-0 flex-1 truncate text-left text-[13px] font-medium hover:underline"
          onClick={props.onOpenDetail}
        >
          {bucket.name}
        </button>
        {!props.withdrawing && !hidden && bucket.balance > 0 && (
          <button
            type="button"
            className="text-[12px] font-medium text-nobra-primary opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100"
            data-testid="bucket-withdraw"
            onClick={props.onStartWithdraw}
          >
            Withdraw
          </button>
        )}
        <span className="text-[13px] font-semibold tabular-nums" data-testid="bucket-balance">
          {hidden ? HIDDEN_AMOUNT : fmt(bucket.balance)}
          {target > 0 && !hidden && (
            <span className="font-normal text-nobra-gray-400"> of {fmt(target)}</span>
          )}
        </span>
      </div>
      {props.withdrawing ? (
        <WithdrawFromBucketForm
          bucket={bucket}
          onDone={props.onWithdrawDone}
          onCancel={props.onCancelWithdraw}
        />
      ) : target > 0 ? (
        <div className="mt-2 flex items-center gap-2 pl-11">
          <div className="h-1.5 flex-1 rounded-full bg-nobra-surface-3">
            <div
              className="h-full rounded-full"
              style={{ width: `${percent}%`, backgroundColor: color }}
            />
          </div>
          <span className="text-[11px] tabular-nums text-nobra-gray-400">{percent}%</span>
        </div>
      ) : (
        <p className="mt-1 pl-11 text-[12px] text-nobra-gray-400">No target set</p>
      )}
    </div>
  );
}
