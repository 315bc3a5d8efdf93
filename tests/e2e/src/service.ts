// The local studio service on the fixed loopback port the test build's page talks to.
import {
  CONTROL_SECRET_HEADER,
  readControlSecret,
} from "../../service/src/control_secret.ts";
import {
  startService,
  type RunningService,
} from "../../service/src/service.ts";

// The build bakes its port into the page; the test run passes the same one.
export const SERVICE_PORT = Number(process.env.NOBRA_SERVICE_PORT || 47800);
export const SERVICE_URL = `http://127.0.0.1:${SERVICE_PORT}`;

export type { RunningService };

export function startStudioService(
  fixture: "base" | "demo" = "base",
): Promise<RunningService> {
  return startService({ port: SERVICE_PORT, fixture, quiet: true });
}

/**
 * Calls the control API of the service on the test port, with the secret that run keeps in its
 * owner-only file (read each time: the service may have been restarted since).
 */
export async function control<T = unknown>(
  method: string,
  path: string,
  body?: unknown,
): Promise<T> {
  const send = () =>
    fetch(`${SERVICE_URL}/__control${path}`, {
      method,
      headers: {
        "Content-Type": "application/json",
        [CONTROL_SECRET_HEADER]: readControlSecret(SERVICE_PORT),
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  // Right after a service restarts on the same port, fetch may pick a kept-alive connection to
  // the closed one; such a request never reached a service, so sending it once more is safe.
  const response = await send().catch((error: unknown) => {
    if (error instanceof TypeError) return send();
    throw error;
  });
  const text = await response.text();
  if (!response.ok)
    throw new Error(`control ${method} ${path}: ${response.status} ${text}`);
  return (text ? JSON.parse(text) : null) as T;
}
