// The collapsed view of an upload: one line of state and progress in the window's corner.
import type { UploadQueueItem, UploadStats } from "../lib/upload_types";
import {
  Button,
  CheckCircleIcon,
  Spinner,
  UploadIcon,
  XCircleIcon,
  joinClassNames,
} from "../../ui";
import { formatByteSize } from "../lib/byte_size";
import { pillState, pillTexts, uploadTotals, type PillState } from "../lib/progress_rows";

export interface UploadProgressPillProps {
  stats: UploadStats;
  preparingStatus?: string | null;
  eventDisplayName?: string | null;
  bookingDisplayName?: string | null;
  uploadTypeDisplay?: string | null;
  isComplete: boolean;
  isRetrying: boolean;
  sessionTotalFiles?: number | null;
  sessionTotalBytes?: number | null;
  /** The run's files, for the size of a finished run. */
  files?: readonly UploadQueueItem[];
  onExpand: () => void;
  onCancel: () => void;
  onRetryAll: () => void;
}

function UploadStatusIcon({ state }: { state: PillState }) {
  if (state === "complete") return <CheckCircleIcon className="h-5 w-5 text-nobra-green" />;
  if (state === "failed") return <XCircleIcon className="h-5 w-5 text-nobra-red" />;
  if (state === "preparing") return <Spinner />;
  return <UploadIcon className="h-5 w-5 animate-pulse text-nobra-primary" />;
}

export function UploadProgressPill(props: UploadProgressPillProps) {
  const state = pillState(props);
  const { title, subtitle } = pillTexts(props, (bytes) => formatByteSize(bytes));
  const totals = uploadTotals(props.stats, props.sessionTotalFiles, props.sessionTotalBytes);
  const showBar = state !== "preparing" && state !== "complete" && totals.files > 0;
  return (
    <div
      role="status"
      aria-live="polite"
      data-testid="upload-pill"
      data-state={state}
      className="fixed right-6 bottom-6 z-[120] flex w-[320px] items-center gap-2 rounded-card bg-nobra-card p-2 pr-3 ring-1 ring-nobra-border nobra-elevated-lg"
    >
      <button
        type="button"
        aria-label={state === "complete" ? "View upload details" : "Expand upload progress"}
        onClick={props.onExpand}
        className="flex min-w-0 flex-1 items-center gap-3 rounded-[12px] p-1.5 text-left hover:bg-nobra-overlay-hover"
      >
        <UploadStatusIcon state={state} />
        <span className="flex min-w-0 flex-1 flex-col gap-1">
          <span className="truncate text-[13px] font-semibold" data-testid="pill-title">
            {title}
          </span>
          <span
            className="truncate text-[11px] text-nobra-gray-400 tabular-nums"
            data-testid="pill-subtitle"
          >
            {subtitle}
          </span>
          {showBar ? (
            <span className="h-1 overflow-hidden rounded-full bg-nobra-overlay-hover">
              <span
                className={joinClassNames(
                  "block h-full rounded-full transition-[width] duration-200",
                  state === "failed" ? "bg-nobra-red" : "bg-nobra-primary",
                )}
                style={{ width: `${totals.percent}%` }}
              />
            </span>
          ) : null}
        </span>
      </button>
      {state === "failed" ? (
        <Button
          size="sm"
          variant="secondary"
          disabled={props.isRetrying}
          onClick={props.onRetryAll}
        >
          {props.isRetrying ? "Retrying…" : "Retry all"}
        </Button>
      ) : null}
      {state !== "complete" ? (
        <Button size="sm" variant="ghost" onClick={props.onCancel}>
          Cancel
        </Button>
      ) : null}
    </div>
  );
}
