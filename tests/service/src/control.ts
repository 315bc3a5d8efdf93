// The control API tests use to arrange the service: reset and seed records, inject faults,
// read the request log, move the clock, change settings and mint sessions.
import type { FaultSpec } from "./faults.ts";
import { Router, type RouteHandler } from "./router.ts";
import { controlRouteFamilies } from "./routes/index.ts";
import type { FixtureName, ServiceConfig, ServiceRecord, ServiceState } from "./state.ts";

export const CONTROL_PREFIX = "/__control";

type Body = Record<string, unknown> | undefined;

function userIdOf(state: ServiceState, body: Body): string | null {
  if (typeof body?.userId === "string") return state.user(body.userId) ? body.userId : null;
  const first = state.collection("users")[0]?._id;
  return typeof first === "string" ? first : null;
}

const isNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);

export function controlRouter(): Router {
  const router = new Router();
  const add = (method: string, pattern: string, handler: RouteHandler) =>
    router.add({ method, pattern, public: true, handler });

  add("GET", "/health", () => [200, { ok: true }]);

  add("POST", "/reset", ({ state, body }) => {
    const fixture = (body as Body)?.fixture;
    if (fixture !== undefined && fixture !== "base" && fixture !== "demo") {
      return [400, { error: "Unknown fixture" }];
    }
    state.reset((fixture as FixtureName | undefined) ?? state.fixture);
    return [200, { ok: true }];
  });

  add("POST", "/seed", ({ state, body }) => {
    const collections = (body as Body)?.collections;
    if (!collections || typeof collections !== "object") {
      return [400, { error: "Give collections: {name: [records]}" }];
    }
    state.seed(collections as Record<string, ServiceRecord[]>, (body as Body)?.replace === true);
    return [200, { ok: true }];
  });

  add("GET", "/data/:collection", ({ state, params }) => [
    200,
    state.collection(params.collection),
  ]);

  add("GET", "/log", ({ state, query }) => [200, state.log.since(Number(query.get("since") ?? 0))]);
  add("DELETE", "/log", ({ state }) => {
    state.log.clear();
    return [200, { ok: true }];
  });

  add("GET", "/faults", ({ state }) => [200, state.faults.list()]);
  add("POST", "/faults", ({ state, body }) => [201, state.faults.add(body as FaultSpec)]);
  add("DELETE", "/faults", ({ state }) => {
    state.faults.clear();
    return [200, { ok: true }];
  });
  add("DELETE", "/faults/:id", ({ state, params }) =>
    state.faults.remove(Number(params.id))
      ? [200, { ok: true }]
      : [404, { error: "No such fault" }],
  );

  add("GET", "/clock", ({ state }) => [
    200,
    { now: state.clock.now(), offsetMs: state.clock.offset },
  ]);
  add("POST", "/clock", ({ state, body }) => {
    const { offsetMs, advanceMs } = (body ?? {}) as Record<string, unknown>;
    if (isNumber(offsetMs)) state.clock.setOffset(offsetMs);
    else if (isNumber(advanceMs)) state.clock.advance(advanceMs);
    else return [400, { error: "Give offsetMs or advanceMs" }];
    return [200, { now: state.clock.now(), offsetMs: state.clock.offset }];
  });

  add("GET", "/config", ({ state }) => [200, state.config]);
  add("POST", "/config", ({ state, body }) => {
    const next = { ...state.config, ...((body ?? {}) as Partial<ServiceConfig>) };
    if (next.signInLinkKind !== "code" && next.signInLinkKind !== "tokens") {
      return [400, { error: "signInLinkKind is code or tokens" }];
    }
    state.config = next;
    return [200, state.config];
  });

  add("POST", "/sessions", ({ state, body }) => {
    const userId = userIdOf(state, body as Body);
    if (!userId) return [404, { error: "No such user" }];
    const ttl = (body as Body)?.accessTokenTtlSeconds;
    return [201, state.issueTokens(userId, isNumber(ttl) ? ttl : undefined)];
  });

  add("POST", "/codes", ({ state, body }) => {
    const userId = userIdOf(state, body as Body);
    if (!userId) return [404, { error: "No such user" }];
    const code = state.issueCode(userId);
    return [201, { code, link: `nobra://auth/callback?code=${encodeURIComponent(code)}` }];
  });

  for (const family of controlRouteFamilies) family(router);
  return router;
}
