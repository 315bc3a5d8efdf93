// A stand-in for the studio service in page tests: routes by method and path below API_BASE,
// records every request, and honours cancel signals like the browser's fetch.
import { vi } from "vitest";
import { API_BASE } from "../config";

export interface RecordedRequest {
  method: string;
  url: string;
  /** The path below API_BASE with its query, or the full URL for other hosts. */
  path: string;
  headers: Headers;
  body: unknown;
  cache?: RequestCache;
}

type Handler = (request: RecordedRequest) => Response | Promise<Response>;

export interface FakeFetch {
  on(method: string, path: string, handler: Handler): void;
  requests: RecordedRequest[];
  count(method: string, path: string): number;
}

export function jsonResponse(status: number, body: unknown): Response {
  return new Response(JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json" },
  });
}

export function textResponse(status: number, text: string): Response {
  return new Response(text, { status });
}

function abortReason(signal: AbortSignal): unknown {
  return signal.reason ?? new DOMException("This operation was aborted", "AbortError");
}

/** Replaces fetch until vi.unstubAllGlobals(); an unknown route answers 404. */
export function installFakeFetch(): FakeFetch {
  const routes = new Map<string, Handler>();
  const requests: RecordedRequest[] = [];
  const fake = async (input: RequestInfo | URL, init: RequestInit = {}): Promise<Response> => {
    const url = String(input instanceof Request ? input.url : input);
    const path = url.startsWith(API_BASE) ? url.slice(API_BASE.length) : url;
    const method = (init.method ?? "GET").toUpperCase();
    const signal = init.signal ?? undefined;
    if (signal?.aborted) throw abortReason(signal);
    const body = init.body;
    const request: RecordedRequest = {
      method,
      url,
      path,
      headers: new Headers(init.headers),
      body: typeof body === "string" ? JSON.parse(body) : body,
      cache: init.cache,
    };
    requests.push(request);
    const handler = routes.get(`${method} ${path.split("?")[0]}`);
    const answer = Promise.resolve(handler ? handler(request) : textResponse(404, "Not found"));
    if (!signal) return answer;
    return new Promise<Response>((resolve, reject) => {
      signal.addEventListener("abort", () => reject(abortReason(signal)), { once: true });
      answer.then(resolve, reject);
    });
  };
  vi.stubGlobal("fetch", vi.fn(fake));
  return {
    on: (method, path, handler) => void routes.set(`${method.toUpperCase()} ${path}`, handler),
    requests,
    count: (method, path) =>
      requests.filter((r) => r.method === method && r.path.split("?")[0] === path).length,
  };
}

function base64Url(text: string): string {
  const bytes = new TextEncoder().encode(text);
  const binary = Array.from(bytes, (b) => String.fromCharCode(b)).join("");
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

/** An unsigned token with this payload (the page never checks the signature). */
export function makeToken(payload: Record<string, unknown>): string {
  return `${base64Url('{"alg":"HS256","typ":"JWT"}')}.${base64Url(JSON.stringify(payload))}.sig`;
}

/** A token expiring `seconds` from now (negative: in the past). */
export function tokenExpiringIn(seconds: number, extra: Record<string, unknown> = {}): string {
  return makeToken({ exp: Math.floor(Date.now() / 1000) + seconds, ...extra });
}
