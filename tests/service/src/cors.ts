// Cross-origin answers for the page: its origin (and any a test adds) may call the API and load
// media; other origins get no CORS headers, so their browsers refuse the answer.
import type { IncomingMessage, ServerResponse } from "node:http";

export const PAGE_ORIGIN = "nobra-app://localhost";

const ALLOWED_HEADERS = "Authorization, X-App-Platform, X-App-Version, Content-Type, Range";
const ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
const EXPOSED_HEADERS = "Content-Length, Content-Range, Accept-Ranges, ETag";

export class CorsPolicy {
  private readonly origins: Set<string>;

  constructor(extraOrigins: string[] = []) {
    this.origins = new Set([PAGE_ORIGIN, ...extraOrigins]);
  }

  /** The headers every answer to this request carries. */
  headersFor(req: IncomingMessage): Record<string, string> {
    const origin = req.headers.origin;
    if (!origin || !this.origins.has(origin)) return {};
    return {
      "Access-Control-Allow-Origin": origin,
      "Access-Control-Expose-Headers": EXPOSED_HEADERS,
      Vary: "Origin",
    };
  }

  /** Answers a preflight request. */
  preflight(req: IncomingMessage, res: ServerResponse): void {
    const cors = this.headersFor(req);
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
  }
}
