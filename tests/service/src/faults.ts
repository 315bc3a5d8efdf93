// Faults injected per route by tests: an error status, a delay, a dropped connection, for a
// number of requests or until removed.

export interface FaultSpec {
  method?: string;
  /** The request path, with or without the "/api" prefix; "*" matches any run of characters. */
  path: string;
  status?: number;
  body?: unknown;
  delayMs?: number;
  /** How many matching requests it applies to; absent means every one. */
  times?: number;
  /** How many matching requests pass untouched before it applies (the second of a pair, say). */
  skip?: number;
  /** Closes the connection without an answer (a network failure for the client). */
  drop?: boolean;
}

export interface Fault extends FaultSpec {
  id: number;
  hits: number;
  skipped: number;
}

/** API paths may leave out "/api"; storage paths are written as they are. */
function pathPattern(path: string): RegExp {
  const full =
    path.startsWith("/api") || path.startsWith("/storage/")
      ? path
      : `/api${path.startsWith("/") ? "" : "/"}${path}`;
  const escaped = full.replace(/[.+?^${}()|[\]\\]/g, "\\$&").replace(/\*/g, ".*");
  return new RegExp(`^${escaped}$`);
}

export class FaultTable {
  private faults: Fault[] = [];
  private nextId = 1;

  add(spec: FaultSpec): Fault {
    if (typeof spec.path !== "string" || spec.path === "") throw new Error("A fault needs a path");
    const fault: Fault = {
      ...spec,
      method: (spec.method ?? "*").toUpperCase(),
      id: this.nextId++,
      hits: 0,
      skipped: 0,
    };
    this.faults.push(fault);
    return fault;
  }

  list(): Fault[] {
    return this.faults.map((f) => ({ ...f }));
  }

  remove(id: number): boolean {
    const before = this.faults.length;
    this.faults = this.faults.filter((f) => f.id !== id);
    return this.faults.length !== before;
  }

  clear(): void {
    this.faults = [];
  }

  /** The first fault for this request that still has uses left, counting this use. */
  take(method: string, path: string): Fault | null {
    const fault = this.faults.find(
      (f) =>
        (f.method === "*" || f.method === method) &&
        pathPattern(f.path).test(path) &&
        (f.times === undefined || f.hits < f.times),
    );
    if (!fault) return null;
    if (fault.skipped < (fault.skip ?? 0)) {
      fault.skipped += 1;
      return null;
    }
    fault.hits += 1;
    return { ...fault };
  }
}
