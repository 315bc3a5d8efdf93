// Launches the real application (test build) under WebDriver with its own per-user folders.
import { spawn, spawnSync } from "node:child_process";
import {
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { Driver, type Session } from "./webdriver.ts";

export const repoRoot = resolve(import.meta.dirname, "../../..");
export const buildDir = resolve(
  repoRoot,
  process.env.NOBRA_BUILD_DIR ?? "build",
);
export const appBinary = join(buildDir, "nobra");

export interface RunningApp {
  session: Session;
  home: string;
  /** What the application printed, the page's console messages included. */
  output(): string;
  /** The pid of the application process WebKitWebDriver started. */
  appPid(): number | undefined;
  close(): Promise<void>;
}

/** A fresh home for the application: its data, config and cache folders live here. */
export function makeHome(): string {
  const home = mkdtempSync(join(tmpdir(), "nobra-e2e-"));
  mkdirSync(join(home, "tmp"));
  return home;
}

export function appEnv(home: string): NodeJS.ProcessEnv {
  return {
    ...process.env,
    XDG_DATA_HOME: join(home, "data"),
    XDG_CONFIG_HOME: join(home, "config"),
    XDG_CACHE_HOME: join(home, "cache"),
    TMPDIR: join(home, "tmp"),
    NO_AT_BRIDGE: "1",
  };
}

/**
 * Ends every process still running with this home (the app and its web processes). WebDriver
 * normally ends the app with the session, but a driver stopped before it did so leaves an orphan
 * that holds the driver's output open.
 */
/** The processes started with this home (the program and the web engine's helpers). */
function processesOf(home: string): number[] {
  const marker = `XDG_DATA_HOME=${join(home, "data")}\0`;
  const found: number[] = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue;
    try {
      const status = readFileSync(`/proc/${entry}/stat`, "latin1");
      // A zombie has ended; only its parent's wait is left.
      if (/\) Z /.test(status)) continue;
      if (readFileSync(`/proc/${entry}/environ`, "latin1").includes(marker)) {
        found.push(Number(entry));
      }
    } catch {
      // gone, or not ours to read
    }
  }
  return found;
}

export function endProcessesOf(home: string) {
  for (const pid of processesOf(home)) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // already gone
    }
  }
}

/** Waits until every process of this home has ended by itself, or the time is up. */
async function processesEnded(home: string, timeoutMs: number) {
  const deadline = Date.now() + timeoutMs;
  while (processesOf(home).length > 0 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function launchApp(
  options: {
    home?: string;
    keepHome?: boolean;
    /** The program to run (default: the build's). */
    binary?: string;
    /** Arguments after --automation. */
    args?: string[];
    env?: NodeJS.ProcessEnv;
  } = {},
): Promise<RunningApp> {
  const home = options.home ?? makeHome();
  const driver = await Driver.start({ ...appEnv(home), ...options.env });
  let session: Session;
  try {
    session = await driver.newSession(options.binary ?? appBinary, [
      "--automation",
      ...(options.args ?? []),
    ]);
  } catch (error) {
    await driver.stop();
    endProcessesOf(home);
    throw error;
  }
  await session.waitUntil(
    "document.readyState === 'complete' && document.getElementById('root')",
  );
  const appPid = () => {
    const out = spawnSync("pgrep", ["-P", String(driver.pid)], {
      encoding: "utf8",
    }).stdout;
    const pid = Number(out.trim().split("\n")[0]);
    return Number.isFinite(pid) && pid > 0 ? pid : undefined;
  };
  return {
    session,
    home,
    output: () => driver.output,
    appPid,
    async close() {
      await session.close().catch(() => undefined);
      await driver.stop();
      // A home that is started again keeps what the page stored: let the web engine's own
      // processes finish writing it before anything left is ended.
      if (options.keepHome || options.home) await processesEnded(home, 5_000);
      endProcessesOf(home);
      if (!options.keepHome && !options.home)
        rmSync(home, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

/** Runs the program once more, as the desktop does for a link; resolves its exit status. */
export function startAgain(
  home: string,
  args: string[],
  binary: string = appBinary,
): Promise<number | null> {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { env: appEnv(home), stdio: "ignore" });
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error("the second start did not exit"));
    }, 15_000);
    child.once("exit", (code) => {
      clearTimeout(timer);
      resolve(code);
    });
  });
}
