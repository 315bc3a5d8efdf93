// The self-update's state machine, with no React in it: idle → checking → available →
// downloading → ready (or error), plus the running version's release notes and which dialog
// to draw. A failed download is shown until the user closes it; a later check may offer the
// update again.
import type { UpdateDownloadEvent } from "../../lib";

export type UpdateStatus = "idle" | "checking" | "available" | "downloading" | "ready" | "error";

export const UPDATE_CHECK_INTERVAL_MS = 14_400_000;
export const CHECK_FAILED_TEXT = "Could not check for updates.";
export const DOWNLOAD_FAILED_TEXT = "Update download failed.";

export interface UpdaterState {
  status: UpdateStatus;
  version: string | null;
  currentVersion: string | null;
  body: string | null;
  downloadedBytes: number;
  totalBytes: number | null;
  error: string | null;
  justConfirmedLatest: boolean;
  releaseNotes: string | null;
  /** "Later" was chosen on the offered or the downloaded update, or its failure was closed. */
  dismissed: boolean;
}

export const initialUpdaterState: UpdaterState = {
  status: "idle",
  version: null,
  currentVersion: null,
  body: null,
  downloadedBytes: 0,
  totalBytes: null,
  error: null,
  justConfirmedLatest: false,
  releaseNotes: null,
  dismissed: false,
};

export type DownloadEvent = UpdateDownloadEvent;

export type UpdaterEvent =
  | { type: "running-version"; version: string }
  | { type: "check-started" }
  | { type: "check-found"; version: string; currentVersion: string; body: string | null }
  | { type: "check-empty"; manual: boolean }
  | { type: "check-failed"; message: string }
  | { type: "dismiss" }
  | { type: "download-started" }
  | { type: "download-event"; event: DownloadEvent }
  | { type: "download-failed"; message: string }
  | { type: "release-notes"; notes: string }
  | { type: "release-notes-closed" };

const settleCheck = (status: UpdateStatus): UpdateStatus =>
  status === "checking" ? "idle" : status;

function onDownloadEvent(state: UpdaterState, event: DownloadEvent): UpdaterState {
  // Events after a failure, or a second "Finished", change nothing.
  if (state.status !== "downloading") return state;
  switch (event.event) {
    case "Started":
      return { ...state, totalBytes: event.data.contentLength ?? null };
    case "Progress":
      return { ...state, downloadedBytes: state.downloadedBytes + event.data.chunkLength };
    case "Finished":
      return { ...state, status: "ready" };
  }
}

export function updaterReducer(state: UpdaterState, event: UpdaterEvent): UpdaterState {
  switch (event.type) {
    case "running-version":
      // A check that found an update may have answered first; its value stays.
      return { ...state, currentVersion: state.currentVersion ?? event.version };
    case "check-started":
      return {
        ...state,
        justConfirmedLatest: false,
        // A new check supersedes a failed download; it ends idle unless it finds the update.
        status: state.status === "idle" || state.status === "error" ? "checking" : state.status,
      };
    case "check-found":
      return {
        ...state,
        version: event.version,
        currentVersion: event.currentVersion,
        body: event.body,
        dismissed: false,
        error: null,
        status: "available",
      };
    case "check-empty":
      return {
        ...state,
        status: settleCheck(state.status),
        justConfirmedLatest: event.manual,
        error: null,
      };
    case "check-failed":
      return {
        ...state,
        status: settleCheck(state.status),
        error: event.message || CHECK_FAILED_TEXT,
      };
    case "dismiss":
      return { ...state, dismissed: true };
    case "download-started":
      return {
        ...state,
        status: "downloading",
        downloadedBytes: 0,
        totalBytes: null,
        dismissed: false,
      };
    case "download-event":
      return onDownloadEvent(state, event.event);
    case "download-failed":
      return {
        ...state,
        status: "error",
        error: event.message || DOWNLOAD_FAILED_TEXT,
        dismissed: false,
      };
    case "release-notes":
      return { ...state, releaseNotes: event.notes };
    case "release-notes-closed":
      return { ...state, releaseNotes: null };
  }
}

/** Once an update is found, or while one downloads or waits for the restart, nobody asks again. */
export function canCheck(state: UpdaterState, hasPendingUpdate: boolean): boolean {
  return !hasPendingUpdate && state.status !== "downloading" && state.status !== "ready";
}

export function canDownload(state: UpdaterState, hasPendingUpdate: boolean): boolean {
  return hasPendingUpdate && state.status !== "downloading" && state.status !== "ready";
}

/** The status consumers see: an offer put off with "Later" reads as idle. */
export function visibleStatus(state: UpdaterState): UpdateStatus {
  return state.status === "available" && state.dismissed ? "idle" : state.status;
}

export type UpdaterDialogKind = "release-notes" | "ready" | "downloading" | "available" | "failed";

/** The one dialog to draw, first match wins. */
export function updaterDialog(state: UpdaterState): UpdaterDialogKind | null {
  const status = visibleStatus(state);
  if (status === "idle") return state.releaseNotes ? "release-notes" : null;
  if (status === "checking") return null;
  // Only a download ends in "error" (a failed check stays idle): the user who chose
  // "Update now" learns that it did not happen.
  if (status === "error") return state.dismissed ? null : "failed";
  if (status === "ready") return state.dismissed ? null : "ready";
  return status;
}

/** Trimmed, with one leading "v" or "V" removed: "v0.5.3" and "0.5.3" are one version. */
export function stripVersionPrefix(version: string): string {
  return version.trim().replace(/^[vV]/, "");
}

export function formatDownloadSize(bytes: number): string {
  if (bytes < 1_048_576) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / 1_048_576).toFixed(1)} MB`;
}

/** Width of the download bar: the share done when the size is known, else a fixed 40 %. */
export function downloadPercent(downloaded: number, total: number | null): number {
  if (total === null || total <= 0) return 40;
  return Math.min(100, Math.round((downloaded / total) * 100));
}

export function downloadProgressText(downloaded: number, total: number | null): string {
  if (total === null || total <= 0) return formatDownloadSize(downloaded);
  return `${formatDownloadSize(downloaded)} of ${formatDownloadSize(total)}`;
}

/** The manifest's notes when they belong to the running version; else null. */
export function releaseNotesFor(
  manifest: { version: string | null; notes: string | null } | null,
  runningVersion: string,
): string | null {
  const notes = manifest?.notes?.trim() ?? "";
  if (notes === "" || manifest?.version == null) return null;
  return stripVersionPrefix(manifest.version) === stripVersionPrefix(runningVersion) ? notes : null;
}
