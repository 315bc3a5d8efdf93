// What the upload progress views show of the engine's state: totals and percent, the rows of
// the file list in their order, and the short error text of a failed file.
import type { UploadQueueItem, UploadStats } from "./upload_types";

export const RECENT_COMPLETED_ROWS = 5;

export interface UploadTotals {
  files: number;
  bytes: number;
  percent: number;
}

export function uploadTotals(
  stats: UploadStats,
  sessionTotalFiles?: number | null,
  sessionTotalBytes?: number | null,
): UploadTotals {
  const files = sessionTotalFiles || stats.total;
  const bytes = sessionTotalBytes || stats.totalBytes;
  const percent = bytes > 0 ? Math.min(100, (stats.sentBytes / bytes) * 100) : 0;
  return { files, bytes, percent };
}

/**
 * The size of the user's own files, as the confirmation put it before the run: the originals on
 * disk. What went over the wire differs (compressed review copies, the proofs of RAW files), and
 * the progress bar counts that instead.
 */
export function uploadedFilesSize(files: readonly UploadQueueItem[]): number {
  let bytes = 0;
  for (const file of files) if (!file.isProof) bytes += file.originalSize ?? file.size;
  return bytes;
}

export interface PanelRows {
  failed: UploadQueueItem[];
  active: UploadQueueItem[];
  queued: UploadQueueItem[];
  recentCompleted: UploadQueueItem[];
  /** "{k} files uploaded · {m} remaining" when more than five are done; else null. */
  completedNote: string | null;
}

export function panelRows(files: readonly UploadQueueItem[]): PanelRows {
  // One pass: the panel asks again at every progress notice of uploads of thousands of files.
  const by: Record<UploadQueueItem["status"], UploadQueueItem[]> = {
    completed: [],
    uploading: [],
    queued: [],
    failed: [],
  };
  for (const file of files) by[file.status]?.push(file);
  const { completed, uploading: active, queued } = by;
  // A RAW file's proof rides along with it and is not counted as a file of its own.
  const countFiles = (list: readonly UploadQueueItem[]) =>
    list.reduce((n, file) => (file.isProof ? n : n + 1), 0);
  const done = countFiles(completed);
  const remaining = countFiles(active) + countFiles(queued);
  let completedNote: string | null = null;
  if (done > RECENT_COMPLETED_ROWS) {
    completedNote = `${done} files uploaded${remaining > 0 ? ` · ${remaining} remaining` : ""}`;
  }
  return {
    failed: by.failed,
    active,
    queued,
    recentCompleted: completed.slice(-RECENT_COMPLETED_ROWS),
    completedNote,
  };
}

const HTTP_PREFIX = /^HTTP \d+[^:]*: /;

/** The error without an "HTTP 403 Forbidden: " lead; "Upload failed" when there is none. */
export function shortUploadError(error: string | null | undefined): string {
  const text = (error ?? "").replace(HTTP_PREFIX, "").trim();
  return text === "" ? "Upload failed" : text;
}

export function filePercent(file: Pick<UploadQueueItem, "bytesSent" | "size">): number {
  return file.size > 0 ? Math.min(100, (file.bytesSent / file.size) * 100) : 0;
}

export type PillState = "preparing" | "complete" | "failed" | "uploading";

export interface PillInput {
  stats: UploadStats;
  preparingStatus?: string | null;
  isComplete: boolean;
  eventDisplayName?: string | null;
  bookingDisplayName?: string | null;
  uploadTypeDisplay?: string | null;
  sessionTotalFiles?: number | null;
  sessionTotalBytes?: number | null;
  /** The run's files: a finished run is sized by the user's own files, as the summary does. */
  files?: readonly UploadQueueItem[];
}

export function pillState({ stats, preparingStatus, isComplete }: PillInput): PillState {
  if (preparingStatus && stats.total === 0) return "preparing";
  if (isComplete && stats.failed === 0) return "complete";
  if (stats.failed > 0) return "failed";
  return "uploading";
}

export function pillTexts(
  input: PillInput,
  formatSize: (bytes: number) => string,
): { title: string; subtitle: string } {
  const state = pillState(input);
  const { stats, preparingStatus } = input;
  const totals = uploadTotals(stats, input.sessionTotalFiles, input.sessionTotalBytes);
  const where = input.eventDisplayName || input.bookingDisplayName;
  let title: string;
  if (state === "preparing") title = "Preparing…";
  else if (preparingStatus) title = "Uploading…";
  else if (state === "complete") title = "Upload complete";
  else if (state === "failed") title = `${stats.failed} failed`;
  else title = where ? `Uploading · ${where}` : "Uploading…";

  let subtitle: string;
  if (state === "preparing") subtitle = preparingStatus ?? "";
  else if (preparingStatus) subtitle = `${stats.completed}/${totals.files} · ${preparingStatus}`;
  else if (state === "complete") {
    const bytes = input.files ? uploadedFilesSize(input.files) : stats.totalBytes;
    subtitle = `${stats.total} ${stats.total === 1 ? "file" : "files"} · ${formatSize(bytes)}`;
  } else {
    subtitle = `${stats.completed}/${totals.files} · ${Math.round(totals.percent)}%`;
    if (input.uploadTypeDisplay) subtitle += ` · ${input.uploadTypeDisplay}`;
  }
  return { title, subtitle };
}
