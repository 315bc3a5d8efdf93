// The page's one door to the native shell: application commands, events, windows and add-ons.
// Nothing else in the page talks to the shell.
import { addListener, currentTransport, type NativeEvent } from "./transport";

export { isDesktopShell, setTransport, type NativeEvent, type Transport } from "./transport";
export {
  NativeError,
  nativeErrorCode,
  nativeErrorFrom,
  type NativeErrorCode,
} from "./native_error";

export type UnlistenFn = () => void;

/** Calls an application command; rejects with a NativeError carrying the shell's code. */
export function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  return currentTransport().call(cmd, args) as Promise<T>;
}

/** Listens to an event sent by the native tier or another window. */
export async function listen<T = unknown>(
  event: string,
  handler: (event: NativeEvent<T>) => void,
): Promise<UnlistenFn> {
  return addListener(event, handler as (event: NativeEvent) => void);
}

/** Sends an event to every window, this one included. */
export async function emit(event: string, payload: unknown = null): Promise<void> {
  await invoke("event.emit", { event, payload });
}

/** Sends an event to the window with this label only. */
export async function emitTo(
  target: string,
  event: string,
  payload: unknown = null,
): Promise<void> {
  await invoke("event.emit_to", { target, event, payload });
}

// ----- windows -----

declare global {
  interface Window {
    __nobraWindowLabel?: string;
  }
}

export interface WindowOptions {
  url: string;
  title?: string;
  width?: number;
  height?: number;
  minWidth?: number;
  minHeight?: number;
  maximized?: boolean;
  titleBarStyle?: "visible" | "overlay";
  hiddenTitle?: boolean;
  focus?: boolean;
}

export interface DragDropPayload {
  type: "enter" | "over" | "drop" | "leave";
  paths: string[];
  position: { x: number; y: number };
}

export class AppWindow {
  constructor(readonly label: string) {}

  private call<T>(op: string, args: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`window.${op}`, { label: this.label, ...args });
  }

  close(): Promise<void> {
    return this.call("close");
  }
  show(): Promise<void> {
    return this.call("show");
  }
  setFocus(): Promise<void> {
    return this.call("set_focus");
  }
  isFocused(): Promise<boolean> {
    return this.call("is_focused");
  }
  isMinimized(): Promise<boolean> {
    return this.call("is_minimized");
  }
  unminimize(): Promise<void> {
    return this.call("unminimize");
  }
  minimize(): Promise<void> {
    return this.call("minimize");
  }
  toggleMaximize(): Promise<void> {
    return this.call("toggle_maximize");
  }
  startDragging(): Promise<void> {
    return this.call("start_dragging");
  }
  setBadgeCount(count?: number): Promise<void> {
    return this.call("set_badge_count", { count: count ?? null });
  }
  onFocusChanged(handler: (focused: boolean) => void): Promise<UnlistenFn> {
    return listen<{ label: string; focused: boolean }>("window:focus-changed", (e) => {
      if (e.payload.label === this.label) handler(e.payload.focused);
    });
  }
  onDragDropEvent(handler: (payload: DragDropPayload) => void): Promise<UnlistenFn> {
    return listen<DragDropPayload & { label: string }>("window:drag-drop", (e) => {
      if (e.payload.label === this.label) handler(e.payload);
    });
  }
}

export function currentWindow(): AppWindow {
  return new AppWindow(window.__nobraWindowLabel ?? "main");
}

/** The window with this label, or null when it is not open. */
export async function getWindow(label: string): Promise<AppWindow | null> {
  const labels = await invoke<string[]>("window.list");
  return labels.includes(label) ? new AppWindow(label) : null;
}

export async function createWindow(label: string, options: WindowOptions): Promise<AppWindow> {
  await invoke("window.create", { label, options });
  return new AppWindow(label);
}

// ----- add-ons -----

export const store = {
  get: <T = unknown>(file: string, key: string) => invoke<T | null>("store.get", { file, key }),
  set: (file: string, key: string, value: unknown) =>
    invoke<void>("store.set", { file, key, value }),
  delete: (file: string, key: string) => invoke<boolean>("store.delete", { file, key }),
  save: (file: string) => invoke<void>("store.save", { file }),
  entries: <T = unknown>(file: string) => invoke<[string, T][]>("store.entries", { file }),
  keys: (file: string) => invoke<string[]>("store.keys", { file }),
  /** Reads a key from the file as last saved on disk, bypassing the open store (null when absent). */
  readSaved: <T = unknown>(file: string, key: string) =>
    invoke<T | null>("store.read_saved", { file, key }),
};

/** Secrets kept by the system's secret service (session tokens). */
export const secrets = {
  get: (key: string) => invoke<string | null>("secrets.get", { key }),
  set: (key: string, value: string) => invoke<void>("secrets.set", { key, value }),
  delete: (key: string) => invoke<void>("secrets.delete", { key }),
};

export const deepLink = {
  /** The links the process was started with, or null. */
  getCurrent: () => invoke<string[] | null>("deep-link.get_current"),
  onOpenUrl: (handler: (urls: string[]) => void) =>
    listen<string[]>("deep-link://new-url", (e) => handler(e.payload)),
};

export const opener = {
  openUrl: (url: string) => invoke<void>("opener.open_url", { url }),
};

export interface OpenDialogOptions {
  multiple?: boolean;
  directory?: boolean;
  title?: string;
  filters?: { name: string; extensions: string[] }[];
}

export const dialog = {
  open: (options: OpenDialogOptions = {}) =>
    invoke<string | string[] | null>("dialog.open", { options }),
  confirm: (
    message: string,
    options: { title?: string; kind?: "info" | "warning" | "error" } = {},
  ) => invoke<boolean>("dialog.confirm", { message, ...options }),
  message: (
    message: string,
    options: { title?: string; kind?: "info" | "warning" | "error" } = {},
  ) => invoke<void>("dialog.message", { message, ...options }),
};

export const clipboard = {
  writeText: (text: string) => invoke<void>("clipboard.write_text", { text }),
};

export const notification = {
  isPermissionGranted: () => invoke<boolean>("notification.is_permission_granted"),
};

/** Local audio and video the page's media elements can play (and seek). */
export const media = {
  /**
   * A loopback address serving this one local file, with Range support. The file is opened now;
   * a player that registers it unregisters the address when it goes away.
   */
  register: (path: string) => invoke<string>("media.register", { path }),
  /** Lets go of one registration; the address stops answering once none is left. */
  unregister: (address: string) => invoke<void>("media.unregister", { address }),
};

export const app = {
  getVersion: () => invoke<string>("app.version"),
  getName: () => invoke<string>("app.name"),
};

export interface UpdateInfo {
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
}

export type UpdateDownloadEvent =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export const updater = {
  /** The newer update on offer, or null. */
  check: () => invoke<UpdateInfo | null>("updater.check"),
  /** Downloads, verifies and installs the update found by the last check. */
  async downloadAndInstall(onEvent?: (event: UpdateDownloadEvent) => void): Promise<void> {
    const unlisten = onEvent
      ? await listen<UpdateDownloadEvent>("updater://download", (e) => onEvent(e.payload))
      : undefined;
    try {
      await invoke("updater.download_and_install");
    } finally {
      unlisten?.();
    }
  },
};

export const process = {
  relaunch: () => invoke<void>("process.restart"),
  exit: (code = 0) => invoke<void>("process.exit", { code }),
};
