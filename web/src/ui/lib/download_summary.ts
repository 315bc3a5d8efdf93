// The one-line outcome of a download job, as its toast says it.

export const WAIT_FOR_DOWNLOAD_TEXT = "Wait for the current download to finish";
export const VIDEOS_PROCESSING_TEXT = "Videos are still processing — try again shortly";
export const NOTHING_TO_DOWNLOAD_TEXT = "Nothing to download";

export interface JobOutcome {
  saved: number;
  failed: readonly string[];
  cancelled: boolean;
}

/** "3 files", "1 file", "0 files". */
export function pluralCount(count: number, word: string): string {
  return `${count} ${word}${count === 1 ? "" : "s"}`;
}

export function downloadSummary(summary: JobOutcome, requested: number, skipped: number): string {
  const parts: string[] = [];
  if (summary.cancelled) {
    parts.push(`Stopped after ${pluralCount(summary.saved, "file")}`);
  } else if (summary.failed.length > 0) {
    parts.push(`Saved ${summary.saved} of ${requested} — ${summary.failed.length} failed`);
  } else {
    parts.push(`Saved ${pluralCount(summary.saved, "file")}`);
  }
  if (skipped > 0) parts.push(`${pluralCount(skipped, "video")} still processing, skipped`);
  return parts.join(". ");
}

/** A job that saved nothing and was not stopped by the user failed. */
export function downloadSummaryTone(summary: JobOutcome): "success" | "error" {
  return !summary.cancelled && summary.saved === 0 ? "error" : "success";
}

/** Width of the progress bar in percent; nothing to do reads as 0 %. */
export function downloadProgressPercent(completed: number, total: number): number {
  return total > 0 ? Math.round((completed / total) * 100) : 0;
}
