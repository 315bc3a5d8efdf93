// One request through the service: storage, control, API (signed in) or the other hosts, with
// injected faults, CORS for the page and an entry in the request log. A request that may change
// the state is answered once the state is saved, so what was answered survives a crash.
import type { IncomingMessage, ServerResponse } from "node:http";
import { CONTROL_PREFIX, controlRefusal } from "./control.ts";
import type { CorsPolicy } from "./cors.ts";
import { type PendingEntry, answerFault } from "./fault_answers.ts";
import { HttpError, parseJsonBody, readBody, sendJson } from "./http.ts";
import { redact } from "./request_log.ts";
import type { RouteContext, Router } from "./router.ts";
import { STORAGE_PREFIX, handleStorageRequest } from "./routes/storage.ts";
import type { ServiceState } from "./state.ts";

export const HOST = "127.0.0.1";
export const API_PREFIX = "/api";

export interface Routers {
  api: Router;
  site: Router;
  control: Router;
}

interface Outcome {
  status: number;
  handled: boolean;
  authorized: boolean;
}

interface Request {
  req: IncomingMessage;
  res: ServerResponse;
  url: URL;
  /** The path the router sees. */
  path: string;
  body: unknown;
  rawBody: Buffer;
  headers: Record<string, string>;
}

const READS = new Set(["GET", "HEAD", "OPTIONS"]);

export interface Persisting {
  /** Resolves once every change so far is saved; rejects when the save failed. */
  save(): Promise<void>;
  /** Saves soon, without anyone waiting. */
  saveLater(): void;
}

/** The platform the page says it runs on, for the request log. */
function platformOf(req: IncomingMessage): { platform?: string } {
  const value = req.headers["x-app-platform"];
  return typeof value === "string" ? { platform: value } : {};
}

export class Dispatcher {
  constructor(
    private readonly state: ServiceState,
    private readonly routers: Routers,
    private readonly cors: CorsPolicy,
    private readonly say: (line: string) => void,
    private readonly persisting: Persisting,
    /** The secret the control API asks for. */
    private readonly controlSecret: string,
  ) {}

  async handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? "/", `http://${HOST}`);
    const method = req.method ?? "GET";
    try {
      await this.route(req, res, url, method);
    } finally {
      // Answers a handler wrote itself (storage, redirects, faults) did not wait for the save.
      if (!READS.has(method) && !this.savedBeforeAnswer.has(req)) this.persisting.saveLater();
    }
  }

  private readonly savedBeforeAnswer = new WeakSet<IncomingMessage>();

  /** The answer to a request whose handler failed unexpectedly. */
  fail(req: IncomingMessage, res: ServerResponse, error: unknown): void {
    const status = error instanceof HttpError ? error.status : 500;
    const message = error instanceof Error ? error.message : "Internal error";
    if (status === 500)
      this.say(`error on ${req.method} ${(req.url ?? "").split("?")[0]}: ${message}`);
    if (!res.headersSent) sendJson(res, status, { error: message }, this.cors.headersFor(req));
    else res.end();
  }

  private async route(req: IncomingMessage, res: ServerResponse, url: URL, method: string) {
    if (url.pathname.startsWith(STORAGE_PREFIX)) return this.storage(req, res, url);
    const inControl = url.pathname.startsWith(`${CONTROL_PREFIX}/`);
    const refusal = inControl ? controlRefusal(req, this.controlSecret, this.state.baseUrl) : null;
    if (refusal) {
      req.resume();
      sendJson(res, 403, { error: refusal });
      return;
    }
    const rawBody = await readBody(req);
    const body = parseJsonBody(req, rawBody);
    const headers = this.cors.headersFor(req);
    const request = { req, res, url, path: url.pathname, body, rawBody, headers };

    if (inControl) {
      await this.run(
        this.routers.control,
        { ...request, path: url.pathname.slice(CONTROL_PREFIX.length) },
        false,
      );
      return;
    }
    if (method === "OPTIONS") return this.cors.preflight(req, res);

    const entry = this.logEntry(req, url, body);
    const fault = this.state.faults.take(method, url.pathname);
    if (await answerFault(this.state, fault, entry, req, res, headers)) return;

    const inApi = url.pathname === API_PREFIX || url.pathname.startsWith(`${API_PREFIX}/`);
    const outcome = inApi
      ? await this.run(
          this.routers.api,
          { ...request, path: url.pathname.slice(API_PREFIX.length) || "/" },
          true,
        )
      : await this.run(this.routers.site, request, false);
    if (!outcome.handled) this.say(`unhandled ${method} ${url.pathname}`);
    this.state.log.add({ ...entry, ...outcome, ...(fault ? { fault: fault.id } : {}) });
  }

  private async run(router: Router, request: Request, requireAuth: boolean): Promise<Outcome> {
    const { req, res, headers } = request;
    const method = req.method ?? "GET";
    const found = router.match(method, request.path);
    if (!found) {
      sendJson(res, 404, { error: "Not found" }, headers);
      return { status: 404, handled: false, authorized: false };
    }
    const user = this.state.authenticate(req.headers.authorization);
    if (requireAuth && !found.route.public && !user) {
      sendJson(res, 401, { error: "Unauthorized" }, headers);
      return { status: 401, handled: true, authorized: false };
    }
    const ctx: RouteContext = {
      req,
      res,
      state: this.state,
      method,
      path: request.path,
      params: found.params,
      query: request.url.searchParams,
      body: request.body,
      rawBody: request.rawBody,
      user: user ?? {},
      answerHeaders: headers,
    };
    let answer: [number, unknown] | void;
    try {
      answer = await found.route.handler(ctx);
    } catch (error) {
      // A refusal raised by a handler is an answer like any other, and is logged as one.
      if (!(error instanceof HttpError)) throw error;
      answer = [error.status, { error: error.message }];
    }
    if (found.route.keepsNothing) this.savedBeforeAnswer.add(req);
    else if (answer && !READS.has(method)) answer = await this.saved(req, answer);
    if (answer) sendJson(res, answer[0], answer[1], headers);
    return { status: res.statusCode, handled: true, authorized: user !== null };
  }

  /** The answer once the change is saved, or a server error when it could not be. */
  private async saved(req: IncomingMessage, answer: [number, unknown]): Promise<[number, unknown]> {
    this.savedBeforeAnswer.add(req);
    try {
      await this.persisting.save();
      return answer;
    } catch {
      return [500, { error: "The change could not be saved" }];
    }
  }

  private logEntry(req: IncomingMessage, url: URL, body: unknown): PendingEntry {
    return {
      at: this.state.clock.now(),
      method: req.method ?? "GET",
      path: url.pathname,
      query: redact(Object.fromEntries(url.searchParams)) as Record<string, string>,
      body: redact(body),
      ...platformOf(req),
    };
  }

  // Storage requests stream their bodies, which may be far larger than an API body.
  private async storage(req: IncomingMessage, res: ServerResponse, url: URL) {
    const entry = this.logEntry(req, url, undefined);
    const fault = this.state.faults.take(req.method ?? "GET", url.pathname);
    if (await answerFault(this.state, fault, entry, req, res, this.cors.headersFor(req))) return;
    const status = await handleStorageRequest(this.state, req, res, url);
    this.state.log.add({
      ...entry,
      status,
      handled: true,
      authorized: false,
      ...(fault ? { fault: fault.id } : {}),
    });
  }
}
