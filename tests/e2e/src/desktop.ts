// Plays the desktop around the application: a status bar clicking the tray icon and its menu, a
// global menu host choosing menu items (both over the session bus, as real ones do), and a user
// pressing keys in native windows (xdotool).
import { execFile } from "node:child_process";
import { readlinkSync } from "node:fs";
import { promisify } from "node:util";
import { appBinary } from "./app.ts";

const run = promisify(execFile);

export async function gdbus(...args: string[]): Promise<string> {
  const { stdout } = await run("gdbus", args);
  return stdout;
}

async function busCall(
  dest: string,
  path: string,
  method: string,
  ...args: string[]
): Promise<string> {
  return gdbus(
    "call",
    "--session",
    "--dest",
    dest,
    "--object-path",
    path,
    "--method",
    method,
    "--",
    ...args,
  );
}

async function processOf(name: string): Promise<number | undefined> {
  try {
    const out = await busCall(
      "org.freedesktop.DBus",
      "/org/freedesktop/DBus",
      "org.freedesktop.DBus.GetConnectionUnixProcessID",
      name,
    );
    return Number(/uint32 (\d+)/.exec(out)?.[1]);
  } catch {
    return undefined;
  }
}

function executableOf(pid: number): string | undefined {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return undefined;
  }
}

/**
 * The application's session-bus connection: of the process `pid` when given, else of the one
 * running process of the test build.
 */
export async function appBusName(
  pid?: number,
  timeoutMs = 10_000,
): Promise<string> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const out = await busCall(
      "org.freedesktop.DBus",
      "/org/freedesktop/DBus",
      "org.freedesktop.DBus.ListNames",
    );
    for (const name of out.match(/:\d+\.\d+/g) ?? []) {
      const owner = await processOf(name);
      if (owner === undefined) continue;
      if (
        pid !== undefined ? owner === pid : executableOf(owner) === appBinary
      ) {
        const tree = await gdbus(
          "introspect",
          "--session",
          "--dest",
          name,
          "--object-path",
          trayPath,
        ).catch(() => "");
        if (tree.includes("org.kde.StatusNotifierItem")) return name;
      }
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error("the application is not on the session bus");
}

export const trayPath = "/org/ayatana/NotificationItem/com_nobra_desktop";

/** The tray menu's items by label, as a status bar reads them. */
export async function trayItems(bus: string): Promise<Map<string, number>> {
  const layout = await busCall(
    bus,
    `${trayPath}/Menu`,
    "com.canonical.dbusmenu.GetLayout",
    "0",
    "-1",
    "[]",
  );
  const items = new Map<string, number>();
  for (const m of layout.matchAll(/\((\d+), \{'label': <'([^']*)'>/g)) {
    items.set(m[2], Number(m[1]));
  }
  return items;
}

/** A click on a tray menu item. */
export async function chooseTrayItem(bus: string, label: string) {
  const id = (await trayItems(bus)).get(label);
  if (id === undefined) throw new Error(`no tray item ${label}`);
  await busCall(
    bus,
    `${trayPath}/Menu`,
    "com.canonical.dbusmenu.Event",
    String(id),
    "clicked",
    "<0>",
    "0",
  );
}

/** The click on the icon itself that the status bar reports (the secondary activation). */
export async function clickTrayIcon(bus: string) {
  await busCall(
    bus,
    trayPath,
    "org.kde.StatusNotifierItem.SecondaryActivate",
    "0",
    "0",
  );
}

/**
 * Where the application exports its actions: the path of the well-known name its connection owns
 * (test builds give every home its own name, "com.nobra.desktop.t…").
 */
async function actionsPath(bus: string): Promise<string> {
  const names = await busCall(
    "org.freedesktop.DBus",
    "/org/freedesktop/DBus",
    "org.freedesktop.DBus.ListNames",
  );
  for (const name of names.match(/com\.nobra\.desktop[\w.]*/g) ?? []) {
    const owner = await busCall(
      "org.freedesktop.DBus",
      "/org/freedesktop/DBus",
      "org.freedesktop.DBus.GetNameOwner",
      name,
    ).catch(() => "");
    if (owner.includes(`'${bus}'`)) return "/" + name.replaceAll(".", "/");
  }
  return "/com/nobra/desktop";
}

/** A menu bar item chosen in a desktop's global menu. */
export async function chooseMenuItem(bus: string, id: string) {
  await busCall(
    bus,
    await actionsPath(bus),
    "org.gtk.Actions.Activate",
    "menu-item",
    `[<'${id}'>]`,
    "{}",
  );
}

/** Waits until a native window with this title is shown; its X window id. */
export async function waitForWindow(title: string): Promise<string> {
  const { stdout } = await run(
    "xdotool",
    ["search", "--sync", "--onlyvisible", "--name", `^${title}$`],
    { timeout: 10_000 },
  );
  return stdout.trim().split("\n")[0];
}

/**
 * Waits for a shown native window with this title, gives it the keyboard and presses the keys
 * there ("ctrl+3", "Escape"), through the X server as a keyboard would.
 */
export async function pressKeys(title: string, keys: string) {
  const window = await waitForWindow(title);
  await run("xdotool", ["windowfocus", "--sync", window]);
  await pressKeysHere(keys);
}

/** Presses keys ("Right Down Return") wherever the keyboard is now, such as an open menu. */
export async function pressKeysHere(keys: string) {
  await run("xdotool", [
    "key",
    "--clearmodifiers",
    "--delay",
    "100",
    ...keys.split(" "),
  ]);
}

/** Answers the native folder panel with this folder, as a user typing its path would. */
export async function chooseFolderInPanel(folder: string) {
  const panel = await waitForWindow("Choose Folder");
  await run("xdotool", ["windowfocus", "--sync", panel]);
  // The panel opens on recent files, where a typed path goes nowhere: home first.
  await pressKeysHere("alt+Home");
  await pressKeysHere("ctrl+l");
  await run("xdotool", ["type", "--delay", "20", folder]);
  await pressKeysHere("Return");
}
