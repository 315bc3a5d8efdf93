// The local studio service started in this test process on a free loopback port, with the
// page's requests to API_BASE sent to it and recorded as the page made them. Tests that use it
// run in the node environment, so requests and forms are the runtime's own.
import { API_BASE } from "../config";
import { installFakeShell, type FakeShell } from "../native/testing";
import { saveAuthTokens } from "../session";

// The service is its own package with its own type checking; it is loaded by path so that the
// page's build does not compile it.
const SERVICE_ENTRY = new URL("../../../../tests/service/src/service.ts", import.meta.url).pathname;

interface RunningService {
  url: string;
  apiBase: string;
  /** Sent in the service's control secret header. */
  controlSecret: string;
  close(): Promise<void>;
}

export interface SentRequest {
  method: string;
  /** Below API_BASE, with the query as sent. */
  path: string;
  /** The JSON body parsed, a FormData, or undefined. */
  body: unknown;
  headers: Headers;
  keepalive: boolean;
}

export interface ServiceLogEntry {
  method: string;
  path: string;
  status: number;
  handled: boolean;
}

export interface LiveService {
  sent: SentRequest[];
  shell: FakeShell;
  /** Back to the seeded records with a fresh signed-in session; forgets sent requests. */
  reset(): Promise<void>;
  control<T = unknown>(method: string, path: string, body?: unknown): Promise<T>;
  log(): Promise<ServiceLogEntry[]>;
  stop(): Promise<void>;
}

function parseBody(body: unknown): unknown {
  if (typeof body !== "string") return body ?? undefined;
  try {
    return JSON.parse(body);
  } catch {
    return body;
  }
}

export async function startLiveService(): Promise<LiveService> {
  const { startService } = (await import(/* @vite-ignore */ SERVICE_ENTRY)) as {
    startService(options: { port: number; quiet: boolean }): Promise<RunningService>;
  };
  const service = await startService({ port: 0, quiet: true });
  const realFetch = globalThis.fetch;
  const sent: SentRequest[] = [];
  const shell = installFakeShell();
  shell.handle("app.version", () => "1.0.0");

  // Plain assignment rather than a test runner's stub, so benchmarks outside the runner can use
  // the same service.
  globalThis.fetch = (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = String(input instanceof Request ? input.url : input);
    if (!url.startsWith(API_BASE)) return realFetch(input, init);
    const path = url.slice(API_BASE.length);
    sent.push({
      method: (init.method ?? "GET").toUpperCase(),
      path,
      body: parseBody(init.body),
      headers: new Headers(init.headers),
      keepalive: init.keepalive === true,
    });
    return realFetch(`${service.apiBase}${path}`, init);
  };

  const control = async <T>(method: string, path: string, body?: unknown): Promise<T> => {
    const response = await realFetch(`${service.url}/__control${path}`, {
      method,
      headers: {
        "X-Control-Secret": service.controlSecret,
        ...(body === undefined ? {} : { "Content-Type": "application/json" }),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!response.ok) throw new Error(`control ${method} ${path}: ${response.status}`);
    return (await response.json()) as T;
  };

  return {
    sent,
    shell,
    control,
    async reset() {
      await control("POST", "/reset");
      const pair = await control<{ token: string; refresh_token: string }>("POST", "/sessions", {
        userId: "user-ana",
      });
      await saveAuthTokens({ token: pair.token, refreshToken: pair.refresh_token });
      sent.length = 0;
    },
    log: () => control<ServiceLogEntry[]>("GET", "/log"),
    async stop() {
      globalThis.fetch = realFetch;
      shell.restore();
      await service.close();
    },
  };
}
