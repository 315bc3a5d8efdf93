import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before } from "node:test";
import { CONTROL_SECRET_HEADER, readControlSecret } from "../src/control_secret.ts";
import { type RunningService, startService } from "../src/service.ts";

/** One quiet service on a free port for the test file, reset before each use by the caller. */
export function useService(): { current: RunningService } {
  const holder = {} as { current: RunningService };
  before(async () => {
    holder.current = await startService({ port: 0, quiet: true });
  });
  after(async () => {
    await holder.current.close();
  });
  return holder;
}

/** The control secret header of a service started here, or of one another process started. */
export function controlHeaders(service: Pick<RunningService, "url"> & Partial<RunningService>) {
  const secret = service.controlSecret ?? readControlSecret(Number(new URL(service.url).port));
  return { [CONTROL_SECRET_HEADER]: secret };
}

export async function control(
  service: RunningService,
  method: string,
  path: string,
  body?: unknown,
): Promise<unknown> {
  const response = await fetch(`${service.url}/__control${path}`, {
    method,
    headers: {
      ...controlHeaders(service),
      ...(body === undefined ? {} : { "Content-Type": "application/json" }),
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  if (!response.ok) throw new Error(`control ${method} ${path}: ${response.status}`);
  return response.json();
}

export async function api(
  service: RunningService,
  method: string,
  path: string,
  options: { token?: string; body?: unknown; headers?: Record<string, string> } = {},
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- tests read whatever was answered
): Promise<{ status: number; body: any; headers: Headers }> {
  const response = await fetch(`${service.apiBase}${path}`, {
    method,
    redirect: "manual",
    headers: {
      ...(options.body === undefined ? {} : { "Content-Type": "application/json" }),
      ...(options.token ? { Authorization: `Bearer ${options.token}` } : {}),
      ...options.headers,
    },
    body: options.body === undefined ? undefined : JSON.stringify(options.body),
  });
  const text = await response.text();
  let body: unknown = text;
  try {
    body = JSON.parse(text);
  } catch {
    // Not JSON: keep the text.
  }
  return { status: response.status, body, headers: response.headers };
}

/** Signs in through the start page and the code exchange, as the application does. */
export async function signIn(
  service: RunningService,
): Promise<{ token: string; refresh_token: string }> {
  const start = await api(service, "GET", "/auth/google/start?redirect_scheme=nobra");
  const code = new URL(start.headers.get("location")!).searchParams.get("code");
  const exchange = await api(service, "POST", "/auth/exchange", { body: { code } });
  return exchange.body;
}

/** A temporary data folder, removed after the test file. */
export function temporaryDir(): string {
  return mkdtempSync(join(tmpdir(), "studio-service-"));
}

/** Makes temporary folders for the test file, each removed once the file is done. */
export function useTemporaryDirs(): () => string {
  const folders: string[] = [];
  after(() => {
    for (const folder of folders) rmSync(folder, { recursive: true, force: true });
  });
  return () => {
    const folder = temporaryDir();
    folders.push(folder);
    return folder;
  };
}

/** The service on a free port keeping its state in its own temporary folder, for the test file. */
export function useKeptService(): { current: RunningService; dataDir: string } {
  const holder = {} as { current: RunningService; dataDir: string };
  before(async () => {
    holder.dataDir = temporaryDir();
    holder.current = await startService({ port: 0, quiet: true, dataDir: holder.dataDir });
  });
  after(async () => {
    await holder.current.close();
    rmSync(holder.dataDir, { recursive: true, force: true });
  });
  return holder;
}

export async function sessionToken(service: RunningService): Promise<string> {
  return ((await control(service, "POST", "/sessions", {})) as { token: string }).token;
}
