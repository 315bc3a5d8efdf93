// The service's state kept in its data folder between runs. A save writes a new file beside the
// old one and renames it over it, so a run killed mid-save leaves the previous state whole.
import {
  closeSync,
  existsSync,
  fsyncSync,
  mkdirSync,
  openSync,
  readFileSync,
  renameSync,
} from "node:fs";
import { open } from "node:fs/promises";
import { join } from "node:path";
import { sleep } from "./http.ts";

export const STATE_FILE_NAME = "state.json";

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
    mkdirSync(dir, { recursive: true });
    this.path = join(dir, STATE_FILE_NAME);
  }

  /**
   * The saved state, or null when there is none. A file that cannot be read is moved aside
   * (never overwritten) and the service starts from its fixture.
   */
  load(): unknown {
    if (!existsSync(this.path)) return null;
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
    const file = await open(temp, "w");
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

/** Saves after changes, coalescing bursts; at most one save runs at a time. */
export class Saver {
  private dirty = false;
  private running: Promise<void> | null = null;
  /** True while a file is being written. */
  writing = false;

  constructor(
    private readonly file: StateFile,
    private readonly snapshot: () => string,
    private readonly coalesceMs = 25,
  ) {}

  markDirty(): void {
    this.dirty = true;
    this.running ??= this.run().finally(() => {
      this.running = null;
    });
  }

  /** Resolves once everything changed so far is on disk. */
  async flush(): Promise<void> {
    while (this.running) await this.running;
    if (this.dirty) {
      this.markDirty();
      await this.running;
    }
  }

  private async run(): Promise<void> {
    await sleep(this.coalesceMs);
    while (this.dirty) {
      this.dirty = false;
      this.writing = true;
      try {
        await this.file.save(this.snapshot());
      } catch (error) {
        console.error(`[service] could not save state: ${String(error)}`);
      } finally {
        this.writing = false;
      }
    }
  }
}
