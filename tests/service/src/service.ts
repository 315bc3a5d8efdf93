// The local studio service: the REST API under /api for the page (with CORS for its origin),
// the other hosts' routes (update manifest, files) at the root, and the control API for tests
// under /__control. Loopback only.
import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { CONTROL_PREFIX, controlRouter } from "./control.ts";
import { HttpError, parseJsonBody, readBody, sendJson, sleep } from "./http.ts";
import type { Fault } from "./faults.ts";
import { redact, type LogEntry } from "./request_log.ts";
import { Router, type RouteContext } from "./router.ts";
import { routeFamilies, siteRouteFamilies } from "./routes/index.ts";
import { STORAGE_PREFIX, handleStorageRequest } from "./routes/storage.ts";
import { type FixtureName, ServiceState } from "./state.ts";

export const DEFAULT_PORT = 47800;
export const HOST = "127.0.0.1";
export const API_PREFIX = "/api";
export const PAGE_ORIGIN = "nobra-app://localhost";

const ALLOWED_HEADERS = "Authorization, X-App-Platform, X-App-Version, Content-Type";
const ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS";

export interface ServiceOptions {
  /** 0 picks a free port (tests). */
  port?: number;
  fixture?: FixtureName;
  /** Origins allowed to call the API from a page, besides the application's own. */
  extraOrigins?: string[];
  quiet?: boolean;
}

export interface RunningService {
  url: string;
  apiBase: string;
  port: number;
  state: ServiceState;
  close(): Promise<void>;
}

/** The platform the page says it runs on, for the request log. */
function platformOf(req: IncomingMessage): { platform?: string } {
  const value = req.headers["x-app-platform"];
  return typeof value === "string" ? { platform: value } : {};
}

function corsHeaders(req: IncomingMessage, origins: Set<string>): Record<string, string> {
  const origin = req.headers.origin;
  if (!origin || !origins.has(origin)) return {};
  return { "Access-Control-Allow-Origin": origin, Vary: "Origin" };
}

export function createApiRouter(): Router {
  const router = new Router();
  for (const family of routeFamilies) family(router);
  return router;
}

export function createSiteRouter(): Router {
  const router = new Router();
  for (const family of siteRouteFamilies) family(router);
  return router;
}

export async function startService(options: ServiceOptions = {}): Promise<RunningService> {
  const state = new ServiceState(options.fixture ?? "base");
  const api = createApiRouter();
  const site = createSiteRouter();
  const control = controlRouter();
  const origins = new Set([PAGE_ORIGIN, ...(options.extraOrigins ?? [])]);
  const say = (line: string) => {
    if (!options.quiet) console.log(`[service] ${line}`);
  };

  async function run(
    router: Router,
    req: IncomingMessage,
    res: ServerResponse,
    path: string,
    url: URL,
    body: unknown,
    rawBody: Buffer,
    requireAuth: boolean,
  ): Promise<{ status: number; handled: boolean; authorized: boolean }> {
    const method = req.method ?? "GET";
    const found = router.match(method, path);
    if (!found) {
      sendJson(res, 404, { error: "Not found" }, corsHeaders(req, origins));
      return { status: 404, handled: false, authorized: false };
    }
    const user = state.authenticate(req.headers.authorization);
    if (requireAuth && !found.route.public && !user) {
      sendJson(res, 401, { error: "Unauthorized" }, corsHeaders(req, origins));
      return { status: 401, handled: true, authorized: false };
    }
    const ctx: RouteContext = {
      req,
      res,
      state,
      method,
      path,
      params: found.params,
      query: url.searchParams,
      body,
      rawBody,
      user: user ?? {},
    };
    let answer: [number, unknown] | void;
    try {
      answer = await found.route.handler(ctx);
    } catch (error) {
      // A refusal raised by a handler is an answer like any other, and is logged as one.
      if (!(error instanceof HttpError)) throw error;
      answer = [error.status, { error: error.message }];
    }
    if (answer) sendJson(res, answer[0], answer[1], corsHeaders(req, origins));
    return { status: res.statusCode, handled: true, authorized: user !== null };
  }

  /** Answers an injected fault for the request, if one applies; true when it did. */
  async function injectFault(
    fault: Fault | null,
    entry: Omit<LogEntry, "seq" | "status" | "handled" | "authorized">,
    req: IncomingMessage,
    res: ServerResponse,
  ): Promise<boolean> {
    if (fault?.delayMs) await sleep(fault.delayMs);
    if (fault?.drop) {
      state.log.add({ ...entry, status: 0, handled: true, authorized: false, fault: fault.id });
      req.socket.destroy();
      return true;
    }
    if (fault?.status) {
      const answer = fault.body ?? { error: "Injected fault" };
      sendJson(res, fault.status, answer, corsHeaders(req, origins));
      state.log.add({
        ...entry,
        status: fault.status,
        handled: true,
        authorized: false,
        fault: fault.id,
      });
      return true;
    }
    return false;
  }

  function logEntry(req: IncomingMessage, url: URL, body: unknown) {
    return {
      at: state.clock.now(),
      method: req.method ?? "GET",
      path: url.pathname,
      query: redact(Object.fromEntries(url.searchParams)) as Record<string, string>,
      body: redact(body),
      ...platformOf(req),
    };
  }

  // Storage requests stream their bodies, which may be far larger than an API body.
  async function handleStorage(req: IncomingMessage, res: ServerResponse, url: URL) {
    const entry = logEntry(req, url, undefined);
    const fault = state.faults.take(req.method ?? "GET", url.pathname);
    if (await injectFault(fault, entry, req, res)) return;
    const status = await handleStorageRequest(state, req, res, url);
    state.log.add({
      ...entry,
      status,
      handled: true,
      authorized: false,
      ...(fault ? { fault: fault.id } : {}),
    });
  }

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? "/", `http://${HOST}`);
    const method = req.method ?? "GET";
    if (url.pathname.startsWith(STORAGE_PREFIX)) return handleStorage(req, res, url);
    const raw = await readBody(req);
    const body = parseJsonBody(req, raw);

    if (url.pathname.startsWith(`${CONTROL_PREFIX}/`)) {
      await run(
        control,
        req,
        res,
        url.pathname.slice(CONTROL_PREFIX.length),
        url,
        body,
        raw,
        false,
      );
      return;
    }

    if (method === "OPTIONS") {
      const cors = corsHeaders(req, origins);
      res.writeHead(204, {
        ...cors,
        ...(cors["Access-Control-Allow-Origin"]
          ? {
              "Access-Control-Allow-Methods": ALLOWED_METHODS,
              "Access-Control-Allow-Headers": ALLOWED_HEADERS,
              "Access-Control-Max-Age": "600",
            }
          : {}),
      });
      res.end();
      return;
    }

    const entry = logEntry(req, url, body);
    const fault = state.faults.take(method, url.pathname);
    if (await injectFault(fault, entry, req, res)) return;

    let outcome = { status: 404, handled: false, authorized: false };
    if (url.pathname === API_PREFIX || url.pathname.startsWith(`${API_PREFIX}/`)) {
      const path = url.pathname.slice(API_PREFIX.length) || "/";
      outcome = await run(api, req, res, path, url, body, raw, true);
    } else {
      outcome = await run(site, req, res, url.pathname, url, body, raw, false);
    }
    if (!outcome.handled) say(`unhandled ${method} ${url.pathname}`);
    state.log.add({ ...entry, ...outcome, ...(fault ? { fault: fault.id } : {}) });
  }

  const server: Server = createServer((req, res) => {
    handle(req, res).catch((error: unknown) => {
      const status = error instanceof HttpError ? error.status : 500;
      const message = error instanceof Error ? error.message : "Internal error";
      if (status === 500)
        say(`error on ${req.method} ${(req.url ?? "").split("?")[0]}: ${message}`);
      if (!res.headersSent) sendJson(res, status, { error: message }, corsHeaders(req, origins));
      else res.end();
    });
  });

  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? DEFAULT_PORT, HOST, () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  const url = `http://${HOST}:${port}`;
  say(`listening on ${url} (${state.fixture} data)`);
  return {
    url,
    apiBase: `${url}${API_PREFIX}`,
    port,
    state,
    close: () =>
      new Promise<void>((resolve, reject) => {
        server.closeAllConnections();
        server.close((error) => (error ? reject(error) : resolve()));
      }),
  };
}
