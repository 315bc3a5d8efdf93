// Downloads of gallery files to a folder: one job at a time per window, its progress card with
// "Cancel", and one toast with the outcome.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import {
  cancelDownload,
  downloadFiles,
  onDownloadProgress,
  type DownloadItem,
  isDesktopShell,
  openFolderDialog,
} from "../../../lib";
import {
  NOTHING_TO_DOWNLOAD_TEXT,
  VIDEOS_PROCESSING_TEXT,
  WAIT_FOR_DOWNLOAD_TEXT,
  downloadSummary,
  downloadSummaryTone,
} from "../../lib/download_summary";
import { useToast } from "../toast/toast_provider";
import { DownloadProgressCard } from "./download_progress_card";

export interface StartDownloadOptions {
  /** Videos the caller left out because the video service is still processing them. */
  skipped?: number;
}

export interface DownloadsApi {
  startDownload: (items: DownloadItem[], options?: StartDownloadOptions) => Promise<void>;
  isDownloading: boolean;
}

interface JobProgress {
  id: string;
  completed: number;
  total: number;
}

declare global {
  interface Window {
    __nobraDownloads?: {
      startDownload: (items: DownloadItem[], folder: string) => Promise<void>;
    };
  }
}

const DownloadsContext = createContext<DownloadsApi | null>(null);

function failureText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function DownloadsProvider({ children }: { children: ReactNode }) {
  const { showToast } = useToast();
  const [progress, setProgress] = useState<JobProgress | null>(null);
  // Held outside the render state so that a second click sees them at once.
  const currentJob = useRef<string | null>(null);
  const choosingFolder = useRef(false);

  useEffect(() => {
    if (!isDesktopShell()) return;
    let active = true;
    let unlisten: (() => void) | undefined;
    onDownloadProgress((event) => {
      // Another window's job, or a late event of a job that has ended.
      if (event.job_id !== currentJob.current) return;
      setProgress({ id: event.job_id, completed: event.completed, total: event.total });
    }).then(
      (stop) => {
        if (active) unlisten = stop;
        else stop();
      },
      () => undefined,
    );
    return () => {
      active = false;
      unlisten?.();
    };
  }, []);

  const runDownload = useCallback(
    async (
      items: DownloadItem[],
      { skipped = 0 }: StartDownloadOptions,
      pickFolder: () => Promise<string | null>,
    ) => {
      if (!isDesktopShell()) return;
      if (currentJob.current !== null) {
        showToast(WAIT_FOR_DOWNLOAD_TEXT, "error");
        return;
      }
      if (items.length === 0) {
        showToast(skipped > 0 ? VIDEOS_PROCESSING_TEXT : NOTHING_TO_DOWNLOAD_TEXT, "error");
        return;
      }
      // A second click while the folder panel is open must not start a second job.
      if (choosingFolder.current) return;
      choosingFolder.current = true;
      let folder: string | null;
      try {
        folder = await pickFolder();
      } catch {
        folder = null;
      } finally {
        choosingFolder.current = false;
      }
      if (!folder) return;

      const id = crypto.randomUUID();
      currentJob.current = id;
      setProgress({ id, completed: 0, total: items.length });
      try {
        const summary = await downloadFiles(id, folder, items);
        const outcome = {
          saved: Number(summary?.saved) || 0,
          failed: Array.isArray(summary?.failed) ? summary.failed : [],
          cancelled: summary?.cancelled === true,
        };
        showToast(downloadSummary(outcome, items.length, skipped), downloadSummaryTone(outcome));
      } catch (error) {
        showToast(failureText(error), "error");
      } finally {
        currentJob.current = null;
        setProgress(null);
      }
    },
    [showToast],
  );

  const startDownload = useCallback(
    (items: DownloadItem[], options: StartDownloadOptions = {}) =>
      runDownload(items, options, openFolderDialog),
    [runDownload],
  );

  useEffect(() => {
    if (import.meta.env.VITE_TEST_HOOKS !== "1") return;
    // End-to-end tests start a real job into their own folder, without the folder panel.
    window.__nobraDownloads = {
      startDownload: (items, folder) => runDownload(items, {}, () => Promise.resolve(folder)),
    };
    return () => {
      delete window.__nobraDownloads;
    };
  }, [runDownload]);

  const cancel = useCallback(() => {
    const id = currentJob.current;
    if (id === null) return;
    cancelDownload(id).catch(() => {
      // The job ends on its own; its summary says what was saved.
    });
  }, []);

  const api = useMemo(
    () => ({ startDownload, isDownloading: progress !== null }),
    [startDownload, progress],
  );
  return (
    <DownloadsContext.Provider value={api}>
      {children}
      {progress && (
        <DownloadProgressCard
          completed={progress.completed}
          total={progress.total}
          onCancel={cancel}
        />
      )}
    </DownloadsContext.Provider>
  );
}

export function useDownloads(): DownloadsApi {
  const api = useContext(DownloadsContext);
  if (!api) throw new Error("useDownloads must be used within DownloadsProvider");
  return api;
}
