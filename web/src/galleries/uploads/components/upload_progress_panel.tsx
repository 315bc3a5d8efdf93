// The expanded view of a running upload: percent, rate, the failed files with their retry, and
// the rows of the files in flight, queued and just done; the summary once all went through.
import { memo, useEffect, useState } from "react";
import type { UploadQueueItem, UploadStats, UploadType } from "../../../upload";
import {
  Button,
  ChevronRightIcon,
  IconButton,
  Spinner,
  WindowMinimizeIcon,
  CloseIcon,
  joinClassNames,
} from "../../../ui";
import { formatByteSize } from "../lib/byte_size";
import { filePercent, panelRows, shortUploadError, uploadTotals } from "../lib/progress_rows";
import { uploadTypeLabel } from "../lib/upload_labels";
import { FileTypeChip } from "./file_type_chip";
import { UploadCompleteSummary } from "./upload_complete_summary";
import { useTransferRate } from "./use_transfer_rate";

export interface UploadProgressPanelProps {
  files: UploadQueueItem[];
  stats: UploadStats;
  clientDisplayName?: string | null;
  bookingDisplayName?: string | null;
  eventDisplayName?: string | null;
  uploadTypeDisplay?: string;
  uploadType?: UploadType | null;
  galleryUrl?: string | null;
  bookingId?: string | null;
  isComplete: boolean;
  isRetrying: boolean;
  retryStatus?: string | null;
  preparingStatus?: string | null;
  sessionTotalFiles?: number | null;
  sessionTotalBytes?: number | null;
  onRetryAll: () => void;
  onRetryFile: (id: string) => void;
  onGalleryPublished?: () => void;
  onClear: () => void;
  onDone: () => void;
  onCancel: () => void;
  onMinimize: () => void;
}

const Bar = ({ percent, className }: { percent: number; className?: string }) => (
  <div
    className={joinClassNames(
      "h-1.5 overflow-hidden rounded-full bg-nobra-overlay-hover",
      className,
    )}
  >
    {percent > 0 ? (
      <div
        className="h-full rounded-full bg-nobra-primary transition-[width] duration-200"
        style={{ width: `${percent}%` }}
      />
    ) : null}
  </div>
);

// The rows' height, also in their class: a row comes into the list without a style to set.
const ROW_PX = 38;
const LIST_MAX_PX = 320;
const OVERSCAN_ROWS = 6;

// A row is redrawn only when what it shows changed: the queue hands out fresh copies of the
// files that changed with each progress notice.
const sameRow = (a: RowProps, b: RowProps) =>
  a.file.id === b.file.id &&
  a.file.name === b.file.name &&
  a.file.status === b.file.status &&
  a.file.bytesSent === b.file.bytesSent &&
  a.file.size === b.file.size;

interface RowProps {
  file: UploadQueueItem;
}

const UploadFileRow = memo(function UploadFileRow({ file }: RowProps) {
  const percent =
    file.status === "completed" ? 100 : file.status === "queued" ? 0 : filePercent(file);
  const right =
    file.status === "completed"
      ? "Done"
      : file.status === "queued"
        ? "Queued"
        : file.status === "failed"
          ? "Failed"
          : `${Math.round(percent)}%`;
  return (
    <li
      className="flex h-[38px] w-full items-center gap-2.5 py-1.5"
      data-testid="upload-row"
      data-status={file.status}
    >
      <FileTypeChip name={file.name} />
      <span className="flex min-w-0 flex-1 flex-col gap-1">
        <span className="truncate text-[12px]">{file.name}</span>
        <Bar percent={percent} className="h-1" />
      </span>
      <span className="w-12 text-right text-[11px] text-nobra-gray-400 tabular-nums">{right}</span>
    </li>
  );
}, sameRow);

/**
 * The rows of the files in flight, queued and just done, of which only those in view of the
 * list are in the page: an upload of thousands of files stays light on every progress notice.
 * Rows have one height, so the rows in view follow from the list's scroll position. They sit in
 * the flow below a padding of the rows above them: when a finished file leaves, the rows after
 * it move up without a style of their own changing, so only the rows whose file changed redraw.
 */
function FileRows({ files, scroller }: { files: UploadQueueItem[]; scroller: HTMLElement | null }) {
  // The rows start below the failed files and the note.
  const [block, setBlock] = useState<HTMLLIElement | null>(null);
  const [scrollTop, setScrollTop] = useState(0);
  useEffect(() => {
    if (!scroller) return;
    const onScroll = () => setScrollTop(scroller.scrollTop);
    scroller.addEventListener("scroll", onScroll, { passive: true });
    return () => scroller.removeEventListener("scroll", onScroll);
  }, [scroller]);
  const offset = block?.offsetTop ?? 0;
  const first = Math.max(0, Math.floor((scrollTop - offset) / ROW_PX) - OVERSCAN_ROWS);
  const last = Math.min(files.length, first + Math.ceil(LIST_MAX_PX / ROW_PX) + 2 * OVERSCAN_ROWS);
  return (
    <li ref={setBlock} style={{ height: files.length * ROW_PX }}>
      <ul className="h-full" style={{ paddingTop: first * ROW_PX }}>
        {files.slice(first, last).map((file) => (
          <UploadFileRow key={file.id} file={file} />
        ))}
      </ul>
    </li>
  );
}

function FailedUploadRow({
  file,
  retrying,
  onRetry,
}: {
  file: UploadQueueItem;
  retrying: boolean;
  onRetry: () => void;
}) {
  return (
    <li className="flex items-center gap-2.5 py-1.5" data-testid="failed-row">
      <FileTypeChip name={file.name} failed />
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="truncate text-[12px]">{file.name}</span>
        <span className="truncate text-[11px] text-nobra-red" title={file.error ?? ""}>
          {shortUploadError(file.error)}
        </span>
      </span>
      <Button size="sm" variant="secondary" disabled={retrying} onClick={onRetry}>
        {retrying ? "…" : "Retry"}
      </Button>
    </li>
  );
}

export function UploadProgressPanel(props: UploadProgressPanelProps) {
  const { stats } = props;
  const [list, setList] = useState<HTMLUListElement | null>(null);
  const rate = useTransferRate(stats.sentBytes);
  if (props.isComplete && stats.failed === 0) {
    return (
      <PanelFrame>
        <UploadCompleteSummary
          files={props.files}
          stats={stats}
          clientDisplayName={props.clientDisplayName}
          bookingDisplayName={props.bookingDisplayName}
          eventDisplayName={props.eventDisplayName}
          uploadType={props.uploadType}
          galleryUrl={props.galleryUrl}
          bookingId={props.bookingId}
          onGalleryPublished={props.onGalleryPublished}
          onClear={props.onClear}
          onDone={props.onDone}
        />
      </PanelFrame>
    );
  }
  const totals = uploadTotals(stats, props.sessionTotalFiles, props.sessionTotalBytes);
  const rows = panelRows(props.files);
  const typeLabel = uploadTypeLabel(props.uploadType) || props.uploadTypeDisplay || "Selection";
  const destination = props.eventDisplayName || props.bookingDisplayName || "destination";
  return (
    <PanelFrame>
      {props.retryStatus ? (
        <p className="rounded-[10px] bg-nobra-yellow-soft px-3 py-2 text-[12px] text-nobra-yellow">
          {props.retryStatus}
        </p>
      ) : null}
      {props.preparingStatus ? (
        <p className="flex items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 py-2 text-[12px] text-nobra-gray-400">
          <Spinner /> {props.preparingStatus}
        </p>
      ) : null}
      <div className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <div
            className="text-[32px] leading-none font-semibold tabular-nums"
            data-testid="upload-percent"
          >
            {Math.round(totals.percent)}%
          </div>
          <p className="mt-1.5 truncate text-[13px] font-medium">Uploading to {destination}</p>
          <p className="text-[12px] text-nobra-gray-400 tabular-nums" data-testid="upload-counts">
            {stats.completed} of {totals.files} files ·{" "}
            {rate > 0 ? `${formatByteSize(rate)}/s` : "—"}
          </p>
        </div>
        <div className="flex items-center gap-1">
          <IconButton aria-label="Hide" title="Continue in background" onClick={props.onMinimize}>
            <WindowMinimizeIcon />
          </IconButton>
          <IconButton aria-label="Cancel upload" title="Cancel" onClick={props.onCancel}>
            <CloseIcon />
          </IconButton>
        </div>
      </div>
      <Bar percent={totals.percent} className="h-2" />
      <p className="flex items-center gap-1 truncate text-[11px] text-nobra-gray-500">
        {props.bookingDisplayName ? (
          <span className="truncate">{props.bookingDisplayName}</span>
        ) : null}
        {props.bookingDisplayName ? <ChevronRightIcon className="h-3 w-3" /> : null}
        {props.eventDisplayName ? <span className="truncate">{props.eventDisplayName}</span> : null}
        <span className="ml-1 rounded-button bg-nobra-primary-soft px-2 py-0.5 text-nobra-primary">
          {typeLabel}
        </span>
      </p>
      {stats.failed > 0 ? (
        <div className="flex items-center justify-between rounded-[10px] bg-nobra-red-soft px-3 py-2">
          <span className="text-[12px] font-medium text-nobra-red">
            {stats.failed} {stats.failed === 1 ? "File Failed" : "Files Failed"}
          </span>
          <Button
            size="sm"
            variant="secondary"
            disabled={props.isRetrying}
            onClick={props.onRetryAll}
          >
            {props.isRetrying ? "Retrying…" : "Retry All"}
          </Button>
        </div>
      ) : null}
      <ul
        ref={setList}
        className="relative -mx-1 max-h-[320px] overflow-y-auto px-1"
        aria-label="Files"
      >
        {rows.failed.map((file) => (
          <FailedUploadRow
            key={file.id}
            file={file}
            retrying={props.isRetrying}
            onRetry={() => props.onRetryFile(file.id)}
          />
        ))}
        {rows.failed.length > 0 ? (
          <li aria-hidden="true" className="my-1 border-t border-nobra-border" />
        ) : null}
        {rows.completedNote ? (
          <li className="py-1 text-[11px] text-nobra-gray-400" data-testid="completed-note">
            {rows.completedNote}
          </li>
        ) : null}
        <FileRows
          files={[...rows.active, ...rows.queued, ...rows.recentCompleted]}
          scroller={list}
        />
      </ul>
    </PanelFrame>
  );
}

function PanelFrame({ children }: { children: React.ReactNode }) {
  return (
    <section
      aria-label="Upload progress"
      data-testid="upload-panel"
      className="fixed right-6 bottom-6 z-[120] flex max-h-[calc(100vh-48px)] w-[400px] flex-col gap-3 overflow-x-hidden overflow-y-auto rounded-card bg-nobra-card p-5 ring-1 ring-nobra-border nobra-elevated-lg"
    >
      {children}
    </section>
  );
}
