// The durable record of one upload run, written before any preparation and after every change of
// a file's state, so that a run the application was killed in can be finished: what was never
// prepared or presigned is prepared again, what was presigned keeps its storage key, and open
// multipart uploads are known by their ids.
import type { SourceFile } from "./prepare";
import type { UploadSessionFields } from "./session_record";

export const UPLOAD_JOURNAL_KEY = "upload_journal";

/** The life of one file of the run, in this order; failed ends it early. */
export type JournalFileState =
  "pending" | "prepared" | "presigned" | "uploaded" | "completed" | "failed";

const ORDER: Record<JournalFileState, number> = {
  pending: 0,
  prepared: 1,
  presigned: 2,
  uploaded: 3,
  failed: 3,
  completed: 4,
};

export interface JournalMultipart {
  uploadId: string;
  storageKey: string;
  parts: { part_number: number; etag: string }[];
}

export interface JournalEntry extends SourceFile {
  order: number;
  state: JournalFileState;
  /** The upload session and storage keys the service gave the file and its proof. */
  uploadId?: string;
  storageKey?: string;
  proofStorageKey?: string;
  multipart?: JournalMultipart;
}

/** What a run needs to be prepared and presigned again without its caller. */
export interface JournalRequest extends UploadSessionFields {
  studioName?: string;
  watermarkEnabled?: boolean;
  showNobraLogo?: boolean;
}

export interface UploadJournalRecord {
  runId: string;
  request: JournalRequest;
  files: JournalEntry[];
}

export interface JournalStore {
  get<T>(key: string): Promise<T | null>;
  set(key: string, value: unknown): Promise<void>;
}

let runs = 0;
export const newRunId = (now = Date.now()) => `run-${now}-${++runs}`;

/** Told of every read or write of the journal that failed. */
export type JournalFailureListener = (error: unknown, during: "load" | "write") => void;

/**
 * For callers that go on without the journal when it cannot be stored: the journal has told
 * its failure listener already.
 */
export const goOnWithoutJournal = (): void => undefined;

interface Waiters {
  promise: Promise<void>;
  resolve(): void;
  reject(error: unknown): void;
}

function waiters(): Waiters {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  // Callers that do not wait must not raise an unhandled rejection; those that wait still see it.
  promise.catch(() => undefined);
  return { promise, resolve, reject };
}

/**
 * The journal of the current run. Each change is written at once; changes made while a write
 * runs are written together right after it, so the stored journal is never behind for long
 * and never written twice at a time. A write that fails is reported and fails the waits of the
 * changes it held; the next change writes the whole journal again.
 */
export class UploadJournal {
  private record: UploadJournalRecord | null = null;
  /** The changes being written, and those made since, each with their waiters. */
  private inFlight: Waiters | null = null;
  private next: Waiters | null = null;
  /** The last write failed and none has succeeded since: the store is behind. */
  private behind: { error: unknown } | null = null;
  /** Entries by name, for the list they were made from. */
  private byName = new Map<string, JournalEntry>();
  private indexed: JournalEntry[] | null = null;

  constructor(
    private readonly store: JournalStore,
    private readonly onFailure: JournalFailureListener = () => undefined,
  ) {}

  get current(): UploadJournalRecord | null {
    return this.record;
  }

  async load(): Promise<UploadJournalRecord | null> {
    try {
      const stored = await this.store.get<UploadJournalRecord>(UPLOAD_JOURNAL_KEY);
      this.record = stored && Array.isArray(stored.files) ? stored : null;
    } catch (error) {
      this.report(error, "load");
      this.record = null;
    }
    return this.record;
  }

  /** Starts the journal of a new run; resolves once it is stored. */
  begin(runId: string, request: JournalRequest, files: readonly SourceFile[]): Promise<void> {
    this.record = {
      runId,
      request,
      files: files.map((file, order) => ({
        name: file.name,
        path: file.path,
        size: file.size,
        ...(file.renamedFrom ? { renamedFrom: file.renamedFrom } : {}),
        order,
        state: "pending",
      })),
    };
    return this.changed();
  }

  entry(name: string): JournalEntry | undefined {
    if (!this.record) return undefined;
    if (this.indexed !== this.record.files) {
      this.byName = new Map(this.record.files.map((file) => [file.name, file]));
      this.indexed = this.record.files;
    }
    return this.byName.get(name);
  }

  /** Moves files forward (never back, except that a failed file may be retried). */
  mark(names: Iterable<string>, state: JournalFileState, details: Partial<JournalEntry> = {}) {
    return this.apply([...names].map((name) => ({ name, state, details })));
  }

  /** Several changes in one write. */
  apply(
    changes: readonly { name: string; state: JournalFileState; details?: Partial<JournalEntry> }[],
  ): Promise<void> {
    let changed = false;
    for (const { name, state, details = {} } of changes) {
      const entry = this.entry(name);
      if (!entry) continue;
      const retried = entry.state === "failed" && state !== "failed";
      if (ORDER[state] < ORDER[entry.state] && !retried) continue;
      if (entry.state === state && Object.keys(details).length === 0) continue;
      Object.assign(entry, details, { state });
      changed = true;
    }
    return changed ? this.changed() : Promise.resolve();
  }

  /** Drops files the user removed from the run. */
  forget(names: Iterable<string>): Promise<void> {
    if (!this.record) return Promise.resolve();
    const gone = new Set(names);
    this.record.files = this.record.files.filter((entry) => !gone.has(entry.name));
    return this.changed();
  }

  recordPart(name: string, part: { part_number: number; etag: string }): Promise<void> {
    const multipart = this.entry(name)?.multipart;
    if (!multipart) return Promise.resolve();
    multipart.parts = [...multipart.parts.filter((p) => p.part_number !== part.part_number), part];
    return this.changed();
  }

  /** Forgets a file's multipart upload once it was aborted: the file starts over in a new one. */
  forgetMultipart(name: string): Promise<void> {
    const entry = this.entry(name);
    if (!entry?.multipart) return Promise.resolve();
    delete entry.multipart;
    return this.changed();
  }

  /** Forgets the run; resolves once the store holds no journal. */
  clear(): Promise<void> {
    this.record = null;
    return this.changed();
  }

  /** Resolves when everything changed so far is stored; fails when its last write failed. */
  flushed(): Promise<void> {
    const pending = this.next ?? this.inFlight;
    if (pending) return pending.promise;
    return this.behind ? Promise.reject(this.behind.error) : Promise.resolve();
  }

  private changed(): Promise<void> {
    const pending = (this.next ??= waiters());
    if (!this.inFlight) void this.writeLoop();
    return pending.promise;
  }

  private async writeLoop(): Promise<void> {
    while (this.next) {
      const batch = (this.inFlight = this.next);
      this.next = null;
      try {
        const snapshot = this.record
          ? (JSON.parse(JSON.stringify(this.record)) as UploadJournalRecord)
          : null;
        await this.store.set(UPLOAD_JOURNAL_KEY, snapshot);
        this.behind = null;
        batch.resolve();
      } catch (error) {
        this.behind = { error };
        batch.reject(error);
        this.report(error, "write");
      }
    }
    this.inFlight = null;
  }

  /** A listener that throws must not stop the journal. */
  private report(error: unknown, during: "load" | "write"): void {
    try {
      this.onFailure(error, during);
    } catch {
      // Nothing more can be done with the failure.
    }
  }
}
