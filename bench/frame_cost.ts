// Where a frame's processor time goes: every thread of the application's processes (the shell,
// the web engine's page and network processes) and of the X server, read from /proc before and
// after a stretch of frames. Processor time per frame holds on a busy machine, where frame
// intervals mostly show how long the threads waited for a core.
import { readdirSync } from "node:fs";
import {
  homeMarker,
  processIds,
  readProcText as readText,
} from "./app_processes.ts";

/** Milliseconds of processor time by "process/thread" name. */
export type ThreadTimes = Map<string, number>;

const TICK_MS = 10; // USER_HZ is 100 on Linux

/** A thread's name and its user + system time from its stat line. */
function threadTime(stat: string): { name: string; ms: number } {
  const open = stat.indexOf("(");
  const close = stat.lastIndexOf(")");
  const fields = stat.slice(close + 2).split(" ");
  // Fields after the name start at "state" (field 3): utime and stime are fields 14 and 15.
  const ticks = Number(fields[11]) + Number(fields[12]);
  return { name: stat.slice(open + 1, close), ms: ticks * TICK_MS };
}

/** Thread pools of the software GL driver and similar numbered workers count as one. */
const threadGroup = (name: string) => name.replace(/[-:]?\d+$/, "");

/** The processes of an application started with this home, and the X server it draws on. */
function processesToWatch(home: string): number[] {
  const marker = homeMarker(home);
  const display = process.env.DISPLAY;
  return processIds().filter((pid) => {
    if (readText(`/proc/${pid}/environ`)?.includes(marker)) return true;
    const command = readText(`/proc/${pid}/cmdline`)?.split("\0");
    return Boolean(
      display && command?.[0]?.endsWith("Xvfb") && command.includes(display),
    );
  });
}

/** Processor time so far of every thread of the watched processes, grouped by name. */
export function threadTimes(home: string): ThreadTimes {
  const times: ThreadTimes = new Map();
  for (const pid of processesToWatch(home)) {
    const processName = readText(`/proc/${pid}/comm`)?.trim() ?? String(pid);
    let tasks: string[] = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      const stat = readText(`/proc/${pid}/task/${task}/stat`);
      if (!stat) continue;
      const { name, ms } = threadTime(stat);
      const key = `${processName}/${threadGroup(name)}`;
      times.set(key, (times.get(key) ?? 0) + ms);
    }
  }
  return times;
}

/** Processor time per frame between two readings: the total and the busiest threads. */
export function costPerFrame(
  before: ThreadTimes,
  after: ThreadTimes,
  frames: number,
) {
  const spent = [...after].map(
    ([key, ms]) => [key, (ms - (before.get(key) ?? 0)) / frames] as const,
  );
  const total = spent.reduce((sum, [, ms]) => sum + ms, 0);
  const busiest = spent
    .filter(([, ms]) => ms > 0)
    .sort((a, b) => b[1] - a[1])
    .slice(0, 5);
  return { total, busiest };
}

/** One line: "12.3 ms (WebKitWebProces/llvmpipe 8.1, Xvfb/Xvfb 1.2, ...)". */
export function describeCost(cost: ReturnType<typeof costPerFrame>): string {
  const parts = cost.busiest.map(([key, ms]) => `${key} ${ms.toFixed(1)}`);
  return `${cost.total.toFixed(1)} ms (${parts.join(", ")})`;
}
