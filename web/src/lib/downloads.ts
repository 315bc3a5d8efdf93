// The native download of gallery files into a folder: the folder panel, the job, its
// cancellation and its progress events.
import { invoke, listen, type UnlistenFn } from "./native";

export interface DownloadItem {
  url: string;
  file_name: string;
}

export interface DownloadSummary {
  saved: number;
  /** The requested file names that failed. */
  failed: string[];
  cancelled: boolean;
}

export interface DownloadProgress {
  job_id: string;
  completed: number;
  total: number;
}

export function downloadFiles(
  jobId: string,
  destDir: string,
  items: DownloadItem[],
): Promise<DownloadSummary> {
  return invoke<DownloadSummary>("download_files", { jobId, destDir, items });
}

export function cancelDownload(jobId: string): Promise<void> {
  return invoke<void>("cancel_download", { jobId });
}

export function onDownloadProgress(
  handler: (progress: DownloadProgress) => void,
): Promise<UnlistenFn> {
  return listen<DownloadProgress>("download-progress", (event) => handler(event.payload));
}
