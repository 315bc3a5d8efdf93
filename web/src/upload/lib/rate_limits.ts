// Two rate limits of the queue: UI notifications at most every interval, and store writes
// debounced and one at a time, so a flood of progress events stays cheap.

export interface Timers {
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const realTimers: Timers = {
  now: () => Date.now(),
  setTimeout: (fn, ms) => setTimeout(fn, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** Calls `fn` at once when it last ran an interval ago, else once at the end of the interval. */
export class Throttle {
  private last = -Infinity;
  private timer: unknown = null;

  constructor(
    private readonly fn: () => void,
    private readonly intervalMs: number,
    private readonly timers: Timers = realTimers,
  ) {}

  request(): void {
    if (this.timer === null) this.fire();
  }

  // Timers may fire a little early by the wall clock: a call that is still early waits again.
  private fire = (): void => {
    this.timer = null;
    const wait = this.last + this.intervalMs - this.timers.now();
    if (wait > 0) this.timer = this.timers.setTimeout(this.fire, wait);
    else this.run();
  };

  /** Runs now, dropping a pending call. */
  now(): void {
    this.cancel();
    this.run();
  }

  cancel(): void {
    if (this.timer !== null) this.timers.clearTimeout(this.timer);
    this.timer = null;
  }

  private run(): void {
    this.last = this.timers.now();
    this.fn();
  }
}

/**
 * Writes the latest snapshot at most once per interval and never two at a time; a change made
 * while a write runs is written after it, and a flush waits out the interval. Write failures
 * are dropped.
 */
export class SerialWriter {
  private dirty = false;
  private timer: unknown = null;
  private running: Promise<void> | null = null;
  private lastWrite = -Infinity;

  constructor(
    private readonly write: () => Promise<void>,
    private readonly intervalMs: number,
    private readonly timers: Timers = realTimers,
  ) {}

  schedule(): void {
    this.dirty = true;
    if (this.timer === null && this.running === null) this.arm();
  }

  /** Writes as soon as the interval since the last write allows, when anything changed. */
  async flush(): Promise<void> {
    while (this.running) await this.running;
    if (!this.dirty) return;
    if (this.timer !== null) this.timers.clearTimeout(this.timer);
    this.timer = null;
    const wait = this.lastWrite + this.intervalMs - this.timers.now();
    if (wait > 0) {
      await new Promise<void>((resolve) => {
        this.timer = this.timers.setTimeout(() => {
          this.timer = null;
          resolve();
        }, wait);
      });
      while (this.running) await this.running;
      if (!this.dirty) return;
    }
    await this.start();
  }

  cancel(): void {
    if (this.timer !== null) this.timers.clearTimeout(this.timer);
    this.timer = null;
    this.dirty = false;
  }

  private arm(): void {
    this.timer = this.timers.setTimeout(() => {
      this.timer = null;
      if (this.dirty) void this.start();
    }, this.intervalMs);
  }

  private start(): Promise<void> {
    this.dirty = false;
    this.lastWrite = this.timers.now();
    const running = this.write()
      .catch(() => undefined)
      .finally(() => {
        this.running = null;
        if (this.dirty && this.timer === null) this.arm();
      });
    this.running = running;
    return running;
  }
}
