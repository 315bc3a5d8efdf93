// The control API tests use to arrange the service: reset and seed records, inject faults,
// read the request log, move the clock, change settings, mint sessions, push notifications and
// seed at scale.
import type { IncomingMessage } from "node:http";
import { CONTROL_SECRET_HEADER, secretMatches } from "./control_secret.ts";
import type { FaultSpec } from "./faults.ts";
import { Router, type RouteContext } from "./router.ts";
import { controlRouteFamilies } from "./routes/index.ts";
import { linkVideos } from "./routes/media.ts";
import type { FixtureName, ServiceConfig, ServiceRecord, ServiceState } from "./state.ts";

export const CONTROL_PREFIX = "/__control";

type Body = Record<string, unknown> | undefined;

/**
 * Why a control request is refused, or null. Only a caller holding this run's secret may arrange
 * the service, and never through a web page: a browser names the page's origin, and a page on
 * another site could otherwise send a simple POST here without being asked anything.
 */
export function controlRefusal(
  req: IncomingMessage,
  secret: string,
  ownOrigin: string | null,
): string | null {
  const origin = req.headers.origin;
  if (origin !== undefined && origin !== ownOrigin)
    return "Control requests from web pages are refused";
  if (!secretMatches(req.headers[CONTROL_SECRET_HEADER.toLowerCase()], secret)) {
    return `Give the control secret in ${CONTROL_SECRET_HEADER}`;
  }
  return null;
}

function userIdOf(state: ServiceState, body: Body): string | null {
  if (typeof body?.userId === "string") return state.user(body.userId) ? body.userId : null;
  const first = state.collection("users")[0]?._id;
  return typeof first === "string" ? first : null;
}

const isNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);

const ok = (): [number, unknown] => [200, { ok: true }];

/** Also names the process, so a start-up script knows the service it started is the one answering. */
function health(): [number, unknown] {
  return [200, { ok: true, pid: process.pid }];
}

function reset({ state, body }: RouteContext): [number, unknown] {
  const fixture = (body as Body)?.fixture;
  if (fixture !== undefined && fixture !== "base" && fixture !== "demo") {
    return [400, { error: "Unknown fixture" }];
  }
  state.reset((fixture as FixtureName | undefined) ?? state.fixture);
  linkVideos(state);
  return ok();
}

function seed({ state, body }: RouteContext): [number, unknown] {
  const collections = (body as Body)?.collections;
  if (!collections || typeof collections !== "object") {
    return [400, { error: "Give collections: {name: [records]}" }];
  }
  state.seed(collections as Record<string, ServiceRecord[]>, (body as Body)?.replace === true);
  return ok();
}

function readCollection({ state, params }: RouteContext): [number, unknown] {
  return [200, state.collection(params.collection)];
}

function readLog({ state, query }: RouteContext): [number, unknown] {
  return [200, state.log.since(Number(query.get("since") ?? 0))];
}

function clearLog({ state }: RouteContext) {
  state.log.clear();
  return ok();
}

function listFaults({ state }: RouteContext): [number, unknown] {
  return [200, state.faults.list()];
}

function addFault({ state, body }: RouteContext): [number, unknown] {
  return [201, state.faults.add(body as FaultSpec)];
}

function clearFaults({ state }: RouteContext) {
  state.faults.clear();
  return ok();
}

function removeFault({ state, params }: RouteContext): [number, unknown] {
  return state.faults.remove(Number(params.id)) ? ok() : [404, { error: "No such fault" }];
}

function readClock({ state }: RouteContext): [number, unknown] {
  return [200, { now: state.clock.now(), offsetMs: state.clock.offset }];
}

function moveClock({ state, body }: RouteContext): [number, unknown] {
  const { offsetMs, advanceMs } = (body ?? {}) as Record<string, unknown>;
  if (isNumber(offsetMs)) state.clock.setOffset(offsetMs);
  else if (isNumber(advanceMs)) state.clock.advance(advanceMs);
  else return [400, { error: "Give offsetMs or advanceMs" }];
  return [200, { now: state.clock.now(), offsetMs: state.clock.offset }];
}

function readConfig({ state }: RouteContext): [number, unknown] {
  return [200, state.config];
}

function changeConfig({ state, body }: RouteContext): [number, unknown] {
  const next = { ...state.config, ...((body ?? {}) as Partial<ServiceConfig>) };
  if (next.signInLinkKind !== "code" && next.signInLinkKind !== "tokens") {
    return [400, { error: "signInLinkKind is code or tokens" }];
  }
  state.config = next;
  return [200, state.config];
}

function mintSession({ state, body }: RouteContext): [number, unknown] {
  const userId = userIdOf(state, body as Body);
  if (!userId) return [404, { error: "No such user" }];
  const ttl = (body as Body)?.accessTokenTtlSeconds;
  return [201, state.issueTokens(userId, isNumber(ttl) ? ttl : undefined)];
}

function mintCode({ state, body }: RouteContext): [number, unknown] {
  const userId = userIdOf(state, body as Body);
  if (!userId) return [404, { error: "No such user" }];
  const code = state.issueCode(userId);
  return [201, { code, link: `nobra://auth/callback?code=${encodeURIComponent(code)}` }];
}

function readPersistence({ state }: RouteContext): [number, unknown] {
  const persistence = state.persistence;
  if (!persistence) return [409, { error: "This service runs without a data folder" }];
  const { file, saver } = persistence;
  return [200, { stallMs: file.stallMs, writing: saver.writing, path: file.path }];
}

/** How saving behaves: `stallMs` pauses every save half-way, so a test can cut one. */
function changePersistence({ state, body }: RouteContext): [number, unknown] {
  const persistence = state.persistence;
  if (!persistence) return [409, { error: "This service runs without a data folder" }];
  const stallMs = (body as Body)?.stallMs;
  if (!isNumber(stallMs) || stallMs < 0) return [400, { error: "Give stallMs" }];
  persistence.file.stallMs = stallMs;
  return [200, { stallMs, path: persistence.file.path }];
}

export function controlRouter(): Router {
  const router = new Router();
  const open = { public: true };
  // The log, faults, clock, settings and saving pauses are not kept in the data folder.
  const passing = { public: true, keepsNothing: true };
  router.get("/health", health, open);
  router.post("/reset", reset, open);
  router.post("/seed", seed, open);
  router.get("/data/:collection", readCollection, open);
  router.get("/log", readLog, open);
  router.delete("/log", clearLog, passing);
  router.get("/faults", listFaults, open);
  router.post("/faults", addFault, passing);
  router.delete("/faults", clearFaults, passing);
  router.delete("/faults/:id", removeFault, passing);
  router.get("/clock", readClock, open);
  router.post("/clock", moveClock, passing);
  router.get("/config", readConfig, open);
  router.post("/config", changeConfig, passing);
  router.post("/sessions", mintSession, open);
  router.post("/codes", mintCode, open);
  router.get("/persistence", readPersistence, open);
  router.post("/persistence", changePersistence, passing);
  for (const family of controlRouteFamilies) family(router);
  return router;
}
