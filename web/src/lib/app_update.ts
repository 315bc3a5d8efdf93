// The application's self-update as the page uses it: the shell's updater, the process restart,
// the manifest's release notes and the memory of which notes the user has closed.
import { config } from "./config";
import { app, process as shellProcess, updater, type UpdateDownloadEvent } from "./native";

export type { UpdateDownloadEvent } from "./native";

/** An update found by a check; its download works on the update the shell holds. */
export interface UpdateHandle {
  version: string;
  currentVersion: string;
  body: string | null;
  downloadAndInstall(onEvent: (event: UpdateDownloadEvent) => void): Promise<void>;
}

/** The newer version on offer, or null when the running one is current. */
export async function checkForUpdate(): Promise<UpdateHandle | null> {
  const info = await updater.check();
  if (!info) return null;
  return {
    version: info.version,
    currentVersion: info.currentVersion,
    body: typeof info.body === "string" ? info.body : null,
    downloadAndInstall: (onEvent) => updater.downloadAndInstall(onEvent),
  };
}

/** The running version as the shell reports it; null when it cannot say. */
export async function runningAppVersion(): Promise<string | null> {
  try {
    const version = await app.getVersion();
    return typeof version === "string" && version !== "" ? version : null;
  } catch {
    return null;
  }
}

export function restartApp(): Promise<void> {
  return shellProcess.relaunch();
}

export const UPDATE_MANIFEST_URL = config.updateManifestUrl;

/** The manifest's "version" and "notes" (null when not text); null when it cannot be read. */
export async function fetchManifestNotes(): Promise<{
  version: string | null;
  notes: string | null;
} | null> {
  try {
    const response = await fetch(UPDATE_MANIFEST_URL, { credentials: "omit", cache: "no-store" });
    if (!response.ok) return null;
    const manifest = (await response.json()) as Record<string, unknown> | null;
    if (typeof manifest !== "object" || manifest === null) return null;
    return {
      version: typeof manifest.version === "string" ? manifest.version : null,
      notes: typeof manifest.notes === "string" ? manifest.notes : null,
    };
  } catch {
    return null;
  }
}

export const SEEN_RELEASE_NOTES_KEY = "nobra_seen_release_notes";

/** The version whose notes were closed; undefined when local storage cannot be read. */
export function readSeenReleaseNotes(): string | null | undefined {
  try {
    return localStorage.getItem(SEEN_RELEASE_NOTES_KEY);
  } catch {
    return undefined;
  }
}

export function markReleaseNotesSeen(version: string): void {
  try {
    localStorage.setItem(SEEN_RELEASE_NOTES_KEY, version);
  } catch {
    // Without local storage the notes may show again on the next start.
  }
}
