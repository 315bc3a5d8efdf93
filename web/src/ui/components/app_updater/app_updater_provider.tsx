// Keeps the application up to date: checks at start and every four hours, downloads and
// installs on request, restarts when asked, and shows the running version's notes once.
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
  checkForUpdate,
  fetchManifestNotes,
  markReleaseNotesSeen,
  readSeenReleaseNotes,
  restartApp,
  runningAppVersion,
  type UpdateHandle,
  isDesktopShell,
  log,
} from "../../../lib";
import {
  UPDATE_CHECK_INTERVAL_MS,
  canCheck,
  canDownload,
  initialUpdaterState,
  releaseNotesFor,
  stripVersionPrefix,
  updaterDialog,
  updaterReducer,
  visibleStatus,
  type UpdaterDialogKind,
  type UpdaterEvent,
  type UpdaterState,
} from "../../lib/app_updater";
import { errorText } from "../../lib/error_text";

/** The machine's fields but the dismissed flag, which shows only through `status` and `dialog`. */
export interface AppUpdaterValue extends Omit<UpdaterState, "dismissed"> {
  /** The dialog `UpdaterDialogs` draws now, or null. */
  dialog: UpdaterDialogKind | null;
  download: () => Promise<void>;
  restart: () => Promise<void>;
  /** "Later": puts off the offered update, or hides the downloaded or failed one's dialog. */
  dismiss: () => void;
  checkNow: () => Promise<void>;
  dismissReleaseNotes: () => void;
}

const AppUpdaterContext = createContext<AppUpdaterValue | null>(null);

export function AppUpdaterProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState<UpdaterState>(initialUpdaterState);
  // The machine is read through this reference, so a timer tick during a download or after
  // "ready" sees the status of now, not of the render that scheduled it.
  const stateRef = useRef<UpdaterState>(initialUpdaterState);
  const pendingUpdate = useRef<UpdateHandle | null>(null);
  const mounted = useRef(false);

  const apply = useCallback((event: UpdaterEvent) => {
    stateRef.current = updaterReducer(stateRef.current, event);
    if (mounted.current) setState(stateRef.current);
  }, []);

  const runCheck = useCallback(
    async (manual: boolean) => {
      if (!canCheck(stateRef.current, pendingUpdate.current !== null)) return;
      apply({ type: "check-started" });
      try {
        const update = await checkForUpdate();
        if (!update) {
          apply({ type: "check-empty", manual });
          return;
        }
        pendingUpdate.current = update;
        apply({
          type: "check-found",
          version: update.version,
          currentVersion: update.currentVersion,
          body: update.body,
        });
      } catch (error) {
        log.error("updater", "check failed", error);
        apply({ type: "check-failed", message: errorText(error) });
      }
    },
    [apply],
  );

  useEffect(() => {
    mounted.current = true;
    void runningAppVersion().then((version) => {
      if (version !== null) apply({ type: "running-version", version });
    });
    void runCheck(false);
    const timer = setInterval(() => void runCheck(false), UPDATE_CHECK_INTERVAL_MS);
    return () => {
      mounted.current = false;
      clearInterval(timer);
    };
  }, [apply, runCheck]);

  const currentVersion = state.currentVersion;
  useEffect(() => {
    if (currentVersion === null || !isDesktopShell()) return;
    const running = stripVersionPrefix(currentVersion);
    const seen = readSeenReleaseNotes();
    if (seen === undefined || seen === running) return;
    let current = true;
    void fetchManifestNotes().then((manifest) => {
      const notes = releaseNotesFor(manifest, running);
      if (current && notes !== null) apply({ type: "release-notes", notes });
    });
    return () => {
      current = false;
    };
  }, [currentVersion, apply]);

  const download = useCallback(async () => {
    const update = pendingUpdate.current;
    if (!update || !canDownload(stateRef.current, true)) return;
    apply({ type: "download-started" });
    try {
      await update.downloadAndInstall((event) => apply({ type: "download-event", event }));
      // The install has ended: a "Finished" that never arrived does not leave the bar hanging.
      apply({ type: "download-event", event: { event: "Finished" } });
    } catch (error) {
      log.error("updater", "download/install failed", error);
      // Let go of the failed update, so the next check (timed or manual) may offer it again.
      pendingUpdate.current = null;
      apply({ type: "download-failed", message: errorText(error) });
    }
  }, [apply]);

  const restart = useCallback(async () => {
    try {
      await restartApp();
    } catch (error) {
      log.error("updater", "restart failed", error);
    }
  }, []);

  const dismiss = useCallback(() => apply({ type: "dismiss" }), [apply]);
  const checkNow = useCallback(() => runCheck(true), [runCheck]);

  const dismissReleaseNotes = useCallback(() => {
    const running = stateRef.current.currentVersion;
    if (running !== null) markReleaseNotesSeen(stripVersionPrefix(running));
    apply({ type: "release-notes-closed" });
  }, [apply]);

  const value = useMemo<AppUpdaterValue>(
    () => ({
      status: visibleStatus(state),
      version: state.version,
      currentVersion: state.currentVersion,
      body: state.body,
      downloadedBytes: state.downloadedBytes,
      totalBytes: state.totalBytes,
      error: state.error,
      justConfirmedLatest: state.justConfirmedLatest,
      releaseNotes: state.releaseNotes,
      dialog: updaterDialog(state),
      download,
      restart,
      dismiss,
      checkNow,
      dismissReleaseNotes,
    }),
    [state, download, restart, dismiss, checkNow, dismissReleaseNotes],
  );
  return <AppUpdaterContext.Provider value={value}>{children}</AppUpdaterContext.Provider>;
}

export function useAppUpdater(): AppUpdaterValue {
  const value = useContext(AppUpdaterContext);
  if (!value) throw new Error("useAppUpdater must be used within an AppUpdaterProvider");
  return value;
}
