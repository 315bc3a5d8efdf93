// Routes of the API, registered by family; a path pattern names its parameters with ":".
import type { IncomingMessage, ServerResponse } from "node:http";
import type { ServiceRecord, ServiceState } from "./state.ts";

export interface RouteContext {
  req: IncomingMessage;
  res: ServerResponse;
  state: ServiceState;
  method: string;
  /** The path below /api. */
  path: string;
  params: Record<string, string>;
  query: URLSearchParams;
  body: unknown;
  /** The body as it came (multipart forms are read from it). */
  rawBody: Buffer;
  /** The signed-in user; present on every route that needs one. */
  user: ServiceRecord;
  /** Headers every answer to this request carries (CORS for the page's origin). */
  answerHeaders: Record<string, string>;
}

/** [status, body], or nothing when the handler wrote the response itself. */
export type RouteAnswer = [number, unknown] | void;

/** A handler answers with [status, body], or writes the response itself and returns nothing. */
export type RouteHandler = (ctx: RouteContext) => RouteAnswer | Promise<RouteAnswer>;

export interface RouteOptions {
  /** Routes that work without a bearer token (the sign-in requests, the other hosts). */
  public?: boolean;
  /** Writes that change nothing the data folder keeps, so they are answered without a save. */
  keepsNothing?: boolean;
}

export interface Route extends RouteOptions {
  method: string;
  pattern: string;
  handler: RouteHandler;
}

interface CompiledRoute extends Route {
  regex: RegExp;
  names: string[];
}

export class Router {
  private routes: CompiledRoute[] = [];

  add(route: Route): void {
    const names: string[] = [];
    const source = route.pattern
      .split("/")
      .map((segment) => {
        // ":name" is one segment; "*name" is the rest of the path, slashes included.
        if (segment.startsWith("*")) {
          names.push(segment.slice(1));
          return "(.+)";
        }
        if (!segment.startsWith(":")) return segment.replace(/[.+*?^${}()|[\]\\]/g, "\\$&");
        names.push(segment.slice(1));
        return "([^/]+)";
      })
      .join("/");
    this.routes.push({
      ...route,
      method: route.method.toUpperCase(),
      regex: new RegExp(`^${source}$`),
      names,
    });
  }

  get(pattern: string, handler: RouteHandler, options: RouteOptions = {}): void {
    this.add({ method: "GET", pattern, handler, ...options });
  }

  post(pattern: string, handler: RouteHandler, options: RouteOptions = {}): void {
    this.add({ method: "POST", pattern, handler, ...options });
  }

  put(pattern: string, handler: RouteHandler, options: RouteOptions = {}): void {
    this.add({ method: "PUT", pattern, handler, ...options });
  }

  patch(pattern: string, handler: RouteHandler, options: RouteOptions = {}): void {
    this.add({ method: "PATCH", pattern, handler, ...options });
  }

  delete(pattern: string, handler: RouteHandler, options: RouteOptions = {}): void {
    this.add({ method: "DELETE", pattern, handler, ...options });
  }

  match(method: string, path: string): { route: Route; params: Record<string, string> } | null {
    for (const route of this.routes) {
      if (route.method !== method) continue;
      const found = route.regex.exec(path);
      if (!found) continue;
      const params = Object.fromEntries(
        route.names.map((name, i) => [name, decodeURIComponent(found[i + 1])]),
      );
      return { route, params };
    }
    return null;
  }
}

/** A route family: one file per family of the service's API. */
export type RouteFamily = (router: Router) => void;
