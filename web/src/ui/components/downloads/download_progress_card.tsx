// The running download job's card in the window's bottom-right corner.
import { downloadProgressPercent } from "../../lib/download_summary";

export interface DownloadProgressCardProps {
  completed: number;
  total: number;
  onCancel: () => void;
}

export function DownloadProgressCard({ completed, total, onCancel }: DownloadProgressCardProps) {
  return (
    <div
      role="status"
      aria-live="polite"
      data-testid="download-progress-card"
      className="nobra-elevated fixed right-6 bottom-6 z-[450] w-[260px] rounded-[14px] bg-nobra-card px-4 py-3 text-nobra-fg ring-1 ring-nobra-border"
    >
      <div className="flex items-center justify-between gap-3">
        <span className="text-[12px] font-medium tabular-nums">
          Downloading {completed} of {total}
        </span>
        <button
          type="button"
          onClick={onCancel}
          data-testid="download-cancel"
          className="rounded-[6px] text-[12px] font-medium text-nobra-gray-400 outline-none hover:text-nobra-fg focus-visible:ring-2 focus-visible:ring-nobra-primary/40"
        >
          Cancel
        </button>
      </div>
      <div
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={total}
        aria-valuenow={completed}
        className="mt-2 h-1 w-full overflow-hidden rounded-full bg-nobra-surface-2"
      >
        <div
          className="h-full rounded-full bg-nobra-primary transition-[width] duration-200"
          style={{ width: `${downloadProgressPercent(completed, total)}%` }}
        />
      </div>
    </div>
  );
}
