// The album editor window beside the main one: opening it, bringing it forward, and asking an
// open editor to show an album through a request and acknowledgement between windows.
import type { AlbumFocusTarget } from "./editor_session";
import { createWindow, emit, getWindow, listen, type UnlistenFn } from "../native";
import { log } from "../log";

export const ALBUM_EDITOR_LABEL = "album-editor";
export const FOCUS_REQUEST_EVENT = "album-editor:focus-request";
export const FOCUS_ACK_EVENT = "album-editor:focus-ack";
export const FOCUS_ACK_TIMEOUT_MS = 700;

export function albumEditorUrl(sessionId: string, loc: Location = window.location): string {
  const path = loc.pathname || "/";
  return `${loc.protocol}//${loc.host}${path}#/album-editor?sessionId=${encodeURIComponent(sessionId)}`;
}

/** Replaces any open editor window by a new one on the session. */
export async function openAlbumEditorWindow(sessionId: string, name?: string): Promise<void> {
  try {
    const open = await getWindow(ALBUM_EDITOR_LABEL);
    await open?.close();
  } catch {
    // Nothing to close, or it is already closing.
  }
  try {
    await createWindow(ALBUM_EDITOR_LABEL, {
      url: albumEditorUrl(sessionId),
      title: name ? `Album — ${name}` : "Album Editor",
      width: 1280,
      height: 860,
      minWidth: 960,
      minHeight: 640,
      titleBarStyle: "overlay",
      hiddenTitle: true,
    });
  } catch (error) {
    log.error("albumEditor", "Failed to open album editor:", error);
    throw error;
  }
}

/** Restores, shows and focuses the editor window; false when there is none or a step fails. */
export async function focusAlbumEditorWindow(): Promise<boolean> {
  try {
    const editor = await getWindow(ALBUM_EDITOR_LABEL);
    if (!editor) return false;
    if (await editor.isMinimized()) await editor.unminimize();
    await editor.show();
    await editor.setFocus();
    return true;
  } catch {
    return false;
  }
}

interface KeyLike {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

/** Command or Control with Shift and "a", without Option/Alt: "Go to open album". */
export function isOpenAlbumShortcut(event: KeyLike): boolean {
  return (
    (event.metaKey || event.ctrlKey) &&
    event.shiftKey &&
    !event.altKey &&
    event.key.toLowerCase() === "a"
  );
}

interface SpreadLike {
  id: string;
  isCover?: boolean;
  pageRole?: string | null;
}

/** The spread a focus target names: the front cover for "cover", else the spread of that id. */
export function resolveFocusSpreadId(
  spreads: readonly SpreadLike[],
  target: Pick<AlbumFocusTarget, "spreadKey">,
): string | null {
  const key = target.spreadKey;
  if (!key) return null;
  if (key === "cover") {
    return spreads.find((s) => s.isCover === true && s.pageRole == null)?.id ?? null;
  }
  return spreads.find((s) => s.id === key)?.id ?? null;
}

function newRequestId(): string {
  return `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

/** True when an open editor showed the album; false without an editor, or without an answer. */
export async function requestAlbumEditorFocus(target: AlbumFocusTarget): Promise<boolean> {
  try {
    if (!(await getWindow(ALBUM_EDITOR_LABEL))) return false;
  } catch {
    return false;
  }
  const requestId = newRequestId();
  const handled = await new Promise<boolean>((resolve) => {
    let settled = false;
    let unlisten: UnlistenFn | undefined;
    const finish = (answer: boolean) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      unlisten?.();
      resolve(answer);
    };
    const timer = setTimeout(() => finish(false), FOCUS_ACK_TIMEOUT_MS);
    listen<{ requestId?: unknown; handled?: unknown }>(FOCUS_ACK_EVENT, (event) => {
      if (event.payload?.requestId === requestId) finish(event.payload.handled === true);
    }).then(
      (stop) => {
        if (settled) {
          stop();
          return;
        }
        unlisten = stop;
        emit(FOCUS_REQUEST_EVENT, { ...target, requestId }).catch(() => finish(false));
      },
      () => finish(false),
    );
  });
  if (handled) await focusAlbumEditorWindow();
  return handled;
}
