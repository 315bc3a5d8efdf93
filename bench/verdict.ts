// What every page bench shares: the load line, the verdict it gives or refuses, and the frame
// figures judged against the idle page of the same run.
//
// The machines draw without a GPU: WebKit composites through software GL under Xvfb, where an
// idle page's own frames already take 17-24 ms at the 95th percentile. A frame bench therefore
// judges what the page owns (its work per frame) and the frames against the idle page's frames
// measured in the same run, and prints the absolute 16.7 ms as the figure for a GPU-backed display.
// On a machine busier than one runnable task per core, times measure the wait for a core more
// than the code: the bench prints its figures there but judges none of them.
import { cpus, loadavg } from "node:os";

/** The 1-minute load above which no verdict is given: one runnable task per core. */
export const VERDICT_LOAD_LIMIT = Math.max(1, cpus().length);

let highestLoad = 0;

/** "load average at start: 3.10, 2.80, 2.50 (verdicts only at or below 8, one per core)". */
export function loadLine(when: string): string {
  const load = loadavg();
  highestLoad = Math.max(highestLoad, load[0]);
  return (
    `load average ${when}: ${load.map((n) => n.toFixed(2)).join(", ")} ` +
    `(verdicts only at or below ${VERDICT_LOAD_LIMIT}, one per core)`
  );
}

/** Prints the load line; every bench does so at its start and its end. */
export const printLoad = (when: string) => console.log(loadLine(when));

/** Whether the run is quiet enough to judge: every load line so far and the load now. */
export const judged = () =>
  Math.max(highestLoad, loadavg()[0]) <= VERDICT_LOAD_LIMIT;

/** "met" / "MISSED" (or the bench's own words), or no verdict on a machine too busy. */
export function verdict(
  ok: boolean,
  words: [met: string, missed: string] = ["met", "MISSED"],
) {
  if (!judged()) return "no verdict (machine too busy, see the load lines)";
  return ok ? words[0] : words[1];
}

/** Whether a miss counts against the bench: only when the run could be judged. */
export const missed = (ok: boolean) => !ok && judged();

export const p95 = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return (
    sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.95))] ?? 0
  );
};

export const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[values.length >> 1] ?? 0;

/**
 * Page-side helpers for a frame's work. `afterTasks()` resolves once the tasks queued so far
 * have run (React renders a scheduled update in such a task). `workedFrame(step)` runs a step
 * (an event dispatched) and waits for the next frame; it returns the frame's time and the page's
 * own work in it: the step with the tasks it queued, and the frame's start up to its style and
 * layout, the animation-frame callbacks the step asked for included (work a page defers to the
 * next frame still counts). The wait for the compositor (the software GL threads here) is not
 * counted.
 */
export const FRAME_WORK_HELPERS = `
  const afterTasks = () => new Promise((r) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => r();
    channel.port2.postMessage(0);
  });
  const workedFrame = async (step) => {
    const start = performance.now();
    step();
    await afterTasks();
    const script = performance.now() - start;
    return new Promise((r) => requestAnimationFrame((at) => {
      // "at" is the frame's start: callbacks queued before this one ran since.
      void document.documentElement.getBoundingClientRect();
      r({ at, work: script + performance.now() - at });
    }));
  };
  const idleFrameTimes = async (count) => {
    const times = [];
    let last = await new Promise((r) => requestAnimationFrame(r));
    for (let i = 0; i < count; i++) {
      const at = await new Promise((r) => requestAnimationFrame(r));
      times.push(at - last);
      last = at;
    }
    return times;
  };
`;

/** The page's own work per frame may take this much at the 95th percentile. */
export const PAGE_WORK_P95_MS = 8;
/** Frames may be this much slower than the idle page's, at the 95th percentile. */
export const IDLE_RATIO = 1.2;
/** The figure for a GPU-backed display, printed beside the verdict. */
export const GPU_FRAME_MS = 16.7;

export interface FrameFigures {
  /** Intervals between the frames of the step measured. */
  frames: number[];
  /** The page's own work in each of those frames. */
  work: number[];
  /** Intervals between the idle page's frames, measured in the same run. */
  idle: number[];
}

/**
 * Prints a frame bench's figures and verdict: the page's work per frame at the 95th percentile
 * against 8 ms, and the frame p95 against 1.2x the idle page's p95. True when both hold (or the
 * machine was too busy to judge).
 */
export function frameVerdict(name: string, figures: FrameFigures): boolean {
  const workP95 = p95(figures.work);
  const frameP95 = p95(figures.frames);
  const idleP95 = p95(figures.idle);
  const workOk = workP95 <= PAGE_WORK_P95_MS;
  const ratioOk = frameP95 <= IDLE_RATIO * idleP95;
  console.log(
    `${name}: the page's own work per frame p95 ${workP95.toFixed(1)} ms ` +
      `(median ${median(figures.work).toFixed(1)} ms over ${figures.work.length} frames; ` +
      `target <= ${PAGE_WORK_P95_MS} ms): ${verdict(workOk)}`,
  );
  console.log(
    `${name}: frame p95 ${frameP95.toFixed(1)} ms, idle page p95 ${idleP95.toFixed(1)} ms in ` +
      `the same run, ratio ${(frameP95 / Math.max(idleP95, 0.001)).toFixed(2)} ` +
      `(target <= ${IDLE_RATIO}x; on a GPU-backed display <= ${GPU_FRAME_MS} ms): ` +
      verdict(ratioOk),
  );
  return !missed(workOk && ratioOk);
}
