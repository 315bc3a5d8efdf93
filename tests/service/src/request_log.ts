// Every API request the service saw, for tests to assert on. Secrets in bodies and queries
// are masked: the log is read back over HTTP and may be printed by a failing test.

export interface LogEntry {
  seq: number;
  at: number;
  method: string;
  path: string;
  query: Record<string, string>;
  status: number;
  /** False for a path no route takes. */
  handled: boolean;
  authorized: boolean;
  fault?: number;
  body?: unknown;
  /** The X-App-Platform header, when the request carried one. */
  platform?: string;
}

const SECRET_KEYS = new Set([
  "token",
  "refresh_token",
  "code",
  "password",
  "payoutOtp",
  "downloadPin",
  "pdfBase64",
  // Signed storage addresses are secrets while they last.
  "signature",
]);

export function redact(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(redact);
  if (value === null || typeof value !== "object") return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, inner]) => [
      key,
      SECRET_KEYS.has(key) ? "[redacted]" : redact(inner),
    ]),
  );
}

export class RequestLog {
  private entries: LogEntry[] = [];
  private nextSeq = 1;

  add(entry: Omit<LogEntry, "seq">): void {
    this.entries.push({ ...entry, seq: this.nextSeq++ });
  }

  since(seq = 0): LogEntry[] {
    return this.entries.filter((e) => e.seq > seq);
  }

  clear(): void {
    this.entries = [];
  }
}
