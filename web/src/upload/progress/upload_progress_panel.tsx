// The expanded view of a running upload: percent, rate, the failed files with their retry, and
// the rows of the files in flight, queued and just done; the summary once all went through.
import { memo, useLayoutEffect, useMemo, useRef, useState } from "react";
import type { UploadQueueItem, UploadStats, UploadType } from "../lib/upload_types";
import {
  Button,
  ChevronRightIcon,
  IconButton,
  Spinner,
  WindowMinimizeIcon,
  CloseIcon,
} from "../../ui";
import { formatByteSize } from "../lib/byte_size";
import { panelRows, shortUploadError, uploadTotals } from "../lib/progress_rows";
import { uploadTypeLabel } from "../lib/upload_labels";
import { FileTypeChip } from "./file_type_chip";
import { ProgressBar } from "./progress_bar";
import { UploadCompleteSummary, type RenderGalleryLink } from "./upload_complete_summary";
import { UploadFileRows } from "./upload_file_rows";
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
  /** The finished run's link block, drawn by the galleries area. */
  renderGalleryLink?: RenderGalleryLink;
  onClear: () => void;
  onDone: () => void;
  onCancel: () => void;
  onMinimize: () => void;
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

// The panel's corner buttons and the upload's destination change far less often than its
// progress: drawn again only when their own props change.
const PanelActions = memo(function PanelActions({
  onMinimize,
  onCancel,
}: {
  onMinimize: () => void;
  onCancel: () => void;
}) {
  return (
    <div className="flex items-center gap-1">
      <IconButton aria-label="Hide" title="Continue in background" onClick={onMinimize}>
        <WindowMinimizeIcon />
      </IconButton>
      <IconButton aria-label="Cancel upload" title="Cancel" onClick={onCancel}>
        <CloseIcon />
      </IconButton>
    </div>
  );
});

const UploadDestination = memo(function UploadDestination({
  bookingDisplayName,
  eventDisplayName,
  typeLabel,
}: {
  bookingDisplayName?: string | null;
  eventDisplayName?: string | null;
  typeLabel: string;
}) {
  return (
    <p className="flex items-center gap-1 truncate text-[11px] text-nobra-gray-500">
      {bookingDisplayName ? <span className="truncate">{bookingDisplayName}</span> : null}
      {bookingDisplayName ? <ChevronRightIcon className="h-3 w-3" /> : null}
      {eventDisplayName ? <span className="truncate">{eventDisplayName}</span> : null}
      <span className="ml-1 rounded-button bg-nobra-primary-soft px-2 py-0.5 text-nobra-primary">
        {typeLabel}
      </span>
    </p>
  );
});

export function UploadProgressPanel(props: UploadProgressPanelProps) {
  const { stats } = props;
  const [list, setList] = useState<HTMLUListElement | null>(null);
  const rate = useTransferRate(stats.sentBytes);
  // The hosts hand new functions with every notice; the buttons get ones that stay.
  const latest = useRef(props);
  useLayoutEffect(() => {
    latest.current = props;
  });
  const actions = useMemo(
    () => ({
      minimize: () => latest.current.onMinimize(),
      cancel: () => latest.current.onCancel(),
    }),
    [],
  );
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
          renderGalleryLink={props.renderGalleryLink}
          onClear={props.onClear}
          onDone={props.onDone}
        />
      </PanelFrame>
    );
  }
  const totals = uploadTotals(stats, props.sessionTotalFiles, props.sessionTotalBytes);
  // The bar moves in whole percents, as the figure above it: a large upload's notices then
  // mostly leave it alone.
  const percent = Math.round(totals.percent);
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
            {percent}%
          </div>
          <p className="mt-1.5 truncate text-[13px] font-medium">Uploading to {destination}</p>
          <p className="text-[12px] text-nobra-gray-400 tabular-nums" data-testid="upload-counts">
            {stats.completed} of {totals.files} files ·{" "}
            {rate > 0 ? `${formatByteSize(rate)}/s` : "—"}
          </p>
        </div>
        <PanelActions onMinimize={actions.minimize} onCancel={actions.cancel} />
      </div>
      <ProgressBar percent={percent} className="h-2" />
      <UploadDestination
        bookingDisplayName={props.bookingDisplayName}
        eventDisplayName={props.eventDisplayName}
        typeLabel={typeLabel}
      />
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
        <UploadFileRows
          groups={[rows.active, rows.queued, rows.recentCompleted]}
          scroller={list}
          leadingRows={rows.failed.length + (rows.completedNote ? 1 : 0)}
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
