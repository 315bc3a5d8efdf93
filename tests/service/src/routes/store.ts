// Helpers the route families share: request fields, owned records, ids, times and pages.
import { randomBytes, randomUUID } from "node:crypto";
import { HttpError } from "../http.ts";
import type { RouteContext } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import type { StorageVerb } from "./storage.ts";

export type Body = Record<string, unknown>;

/** The JSON body as an object (an absent or other body reads as empty). */
export function bodyOf(ctx: RouteContext): Body {
  const body = ctx.body;
  return body !== null && typeof body === "object" && !Array.isArray(body) ? (body as Body) : {};
}

export const userId = (ctx: RouteContext): string => String(ctx.user._id);

export const newId = (prefix: string): string => `${prefix}-${randomUUID().slice(0, 8)}`;

export const randomDigits = (count: number): string =>
  Array.from(randomBytes(count), (b) => String(b % 10)).join("");

export const nowIso = (state: ServiceState): string => new Date(state.clock.now()).toISOString();

export const todayKey = (state: ServiceState): string => nowIso(state).slice(0, 10);

export function fail(status: number, message: string): never {
  throw new HttpError(status, message);
}

/** The records of a collection that belong to a studio owner. */
export function ownedBy(state: ServiceState, name: string, ownerId: string): ServiceRecord[] {
  return state.collection(name).filter((record) => record.owner_id === ownerId);
}

export const owned = (ctx: RouteContext, name: string): ServiceRecord[] =>
  ownedBy(ctx.state, name, userId(ctx));

/** A record by `_id` or `id` among the given ones, or a 404 with "<what> not found". */
export function findIn(records: ServiceRecord[], id: string, what: string): ServiceRecord {
  const record = records.find((r) => r._id === id || r.id === id);
  return record ?? fail(404, `${what} not found`);
}

export const findOwned = (ctx: RouteContext, name: string, id: string, what: string) =>
  findIn(owned(ctx, name), id, what);

export function remove(state: ServiceState, name: string, record: ServiceRecord): void {
  const list = state.collection(name);
  const at = list.indexOf(record);
  if (at >= 0) list.splice(at, 1);
}

/** The record without the service's own bookkeeping fields. */
export function publicRecord(record: ServiceRecord): ServiceRecord {
  const { owner_id: _owner, ...rest } = record;
  void _owner;
  return rest;
}

export function text(value: unknown): string | null {
  return typeof value === "string" && value.trim() !== "" ? value.trim() : null;
}

export function requireText(body: Body, key: string, message: string): string {
  return text(body[key]) ?? fail(400, message);
}

/** A price or amount that may be 0 but not negative, or a 400 naming it. */
export function nonNegative(value: unknown, what: string): number {
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0) {
    fail(400, `${what} must be a number of at least 0`);
  }
  return value;
}

export function number(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** Copies the listed keys that the body carries. */
export function assignFrom(target: ServiceRecord, body: Body, keys: readonly string[]): void {
  for (const key of keys) if (key in body) target[key] = body[key];
}

/** A non-negative whole number from the query, or the fallback. */
export function queryInt(query: URLSearchParams, key: string, fallback: number): number {
  const raw = query.get(key);
  if (raw === null) return fallback;
  const value = Number(raw);
  if (!Number.isInteger(value) || value < 0) fail(400, `${key} must be a whole number`);
  return value;
}

export function page<T>(items: T[], query: URLSearchParams, defaultLimit: number): T[] {
  const skip = queryInt(query, "skip", 0);
  const limit = queryInt(query, "limit", defaultLimit);
  return items.slice(skip, skip + limit);
}

export function matches(search: string | null, ...texts: unknown[]): boolean {
  if (!search) return true;
  const needle = search.trim().toLowerCase();
  return texts.some((t) => typeof t === "string" && t.toLowerCase().includes(needle));
}

/** The base address the caller reached the service by (for links it hands out). */
export function serviceUrl(ctx: RouteContext): string {
  return `http://${ctx.req.headers.host ?? "127.0.0.1"}`;
}

/** A signed address of the service's own storage, good for an hour of the service's clock. */
export function signedStorageUrl(
  ctx: RouteContext,
  storageKey: string,
  verb: StorageVerb = "put",
  extra: Record<string, string> = {},
): string {
  return ctx.state.storage.signedUrl(
    serviceUrl(ctx),
    storageKey,
    verb,
    ctx.state.clock.now(),
    extra,
  );
}

export const expiresAt = (state: ServiceState, seconds = 3600): string =>
  new Date(state.clock.now() + seconds * 1000).toISOString();

/** A file name safe inside a storage key. */
export const safeName = (name: string): string => name.replace(/[^A-Za-z0-9._-]+/g, "_");
