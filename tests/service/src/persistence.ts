// The service's state kept in its data folder between runs. A save writes a new file beside the
// old one and renames it over it, so a run killed mid-save leaves the previous state whole. The
// state holds the token signing secret and the refresh tokens, so only its user may read it.
import {
  chmodSync,
  closeSync,
  existsSync,
  fsyncSync,
  mkdirSync,
  openSync,
  readFileSync,
  readdirSync,
  renameSync,
  rmSync,
} from "node:fs";
import { open } from "node:fs/promises";
import { join } from "node:path";
import { sleep } from "./http.ts";

export const STATE_FILE_NAME = "state.json";
const STATE_FILE_MODE = 0o600;
/** A save's file before it is renamed over the state: `state.json.<pid>.tmp`. */
const PENDING_SAVE = /^state\.json\.(\d+)\.tmp$/;

function isRunning(pid: number): boolean {
  if (pid === process.pid) return false;
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return (error as NodeJS.ErrnoException).code === "EPERM";
  }
}

function syncDirectory(dir: string): void {
  const fd = openSync(dir, "r");
  try {
    fsyncSync(fd);
  } finally {
    closeSync(fd);
  }
}

export class StateFile {
  readonly path: string;
  /** Tests stop a save half-way by setting this: the pause after the first half is written. */
  stallMs = 0;

  constructor(readonly dir: string) {
    mkdirSync(dir, { recursive: true, mode: 0o700 });
    this.path = join(dir, STATE_FILE_NAME);
    this.removeUnfinishedSaves();
  }

  /** Files of saves a killed run never finished; a running process's own are left alone. */
  private removeUnfinishedSaves(): void {
    for (const name of readdirSync(this.dir)) {
      const pid = PENDING_SAVE.exec(name)?.[1];
      if (pid !== undefined && !isRunning(Number(pid)))
        rmSync(join(this.dir, name), { force: true });
    }
  }

  /**
   * The saved state, or null when there is none. A file that cannot be read is moved aside
   * (never overwritten) and the service starts from its fixture.
   */
  load(): unknown {
    if (!existsSync(this.path)) return null;
    // Earlier runs left it readable by everyone.
    chmodSync(this.path, STATE_FILE_MODE);
    try {
      return JSON.parse(readFileSync(this.path, "utf8"));
    } catch (error) {
      const aside = `${this.path}.unreadable-${Date.now()}`;
      renameSync(this.path, aside);
      console.error(`[service] saved state unreadable (${String(error)}); kept as ${aside}`);
      return null;
    }
  }

  async save(text: string): Promise<void> {
    const temp = `${this.path}.${process.pid}.tmp`;
    const bytes = Buffer.from(text, "utf8");
    const half = Math.floor(bytes.length / 2);
    const file = await open(temp, "w", STATE_FILE_MODE);
    try {
      await file.write(bytes, 0, half);
      if (this.stallMs > 0) {
        await file.sync();
        await sleep(this.stallMs);
      }
      await file.write(bytes, half, bytes.length - half);
      await file.sync();
    } finally {
      await file.close();
    }
    renameSync(temp, this.path);
    syncDirectory(this.dir);
  }
}

interface Waiter {
  resolve(): void;
  reject(error: unknown): void;
}

/**
 * Saves after changes; at most one save runs at a time. Changes made while a save runs are
 * written together by the next one, so many writers share a save instead of queueing one each.
 */
export class Saver {
  private dirty = false;
  private running: Promise<void> | null = null;
  /** Callers waiting for the next save to end. */
  private waiting: Waiter[] = [];
  /** True while a file is being written. */
  writing = false;

  constructor(
    private readonly file: StateFile,
    private readonly snapshot: () => string,
  ) {}

  /** Resolves once a save that holds every change so far has ended; rejects when it failed. */
  save(): Promise<void> {
    const saved = new Promise<void>((resolve, reject) => this.waiting.push({ resolve, reject }));
    this.dirty = true;
    this.running ??= this.run();
    return saved;
  }

  /** Saves soon, for changes nobody waits on. */
  markDirty(): void {
    // A failed save is logged where it fails.
    this.save().catch(() => {});
  }

  /** Resolves once everything changed so far is on disk. */
  async flush(): Promise<void> {
    while (this.running) await this.running;
    if (this.dirty) await this.save().catch(() => {});
  }

  private async run(): Promise<void> {
    // Changes made in the same turn of the event loop go into one save.
    await new Promise<void>((resolve) => setImmediate(resolve));
    while (this.dirty) {
      this.dirty = false;
      const waiting = this.waiting;
      this.waiting = [];
      this.writing = true;
      try {
        await this.file.save(this.snapshot());
        for (const waiter of waiting) waiter.resolve();
      } catch (error) {
        console.error(`[service] could not save state: ${String(error)}`);
        for (const waiter of waiting) waiter.reject(error);
      } finally {
        this.writing = false;
      }
    }
    // Cleared in the same step as the last look at `dirty`, so no change slips between them.
    this.running = null;
  }
}
