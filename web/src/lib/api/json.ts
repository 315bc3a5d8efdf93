// Reading endpoint answers and sending JSON bodies through the REST client.
import { apiFetch, apiFetchWithTimeout } from "../api_client";

/** The answer's JSON, or null for an empty body. */
export async function readJson<T>(response: Response): Promise<T> {
  const text = await response.text();
  return (text.trim() === "" ? null : JSON.parse(text)) as T;
}

function withBody(method: string, body: unknown, options: RequestInit): RequestInit {
  return {
    ...options,
    method,
    body: body === undefined ? undefined : JSON.stringify(body),
  };
}

export async function getJson<T>(path: string, options: RequestInit = {}): Promise<T> {
  return readJson<T>(await apiFetch(path, options));
}

export async function sendJson<T>(
  method: string,
  path: string,
  body?: unknown,
  options: RequestInit = {},
): Promise<T> {
  return readJson<T>(await apiFetch(path, withBody(method, body, options)));
}

/** A request whose answer is not read. */
export async function send(
  method: string,
  path: string,
  body?: unknown,
  options: RequestInit = {},
): Promise<void> {
  await apiFetch(path, withBody(method, body, options));
}

export async function sendJsonWithTimeout<T>(
  method: string,
  path: string,
  body: unknown,
  timeoutMs?: number,
): Promise<T> {
  return readJson<T>(await apiFetchWithTimeout(path, withBody(method, body, {}), timeoutMs));
}

/** One key of an answer's envelope. */
export function field<T>(answer: unknown, key: string): T {
  return (answer as Record<string, unknown> | null)?.[key] as T;
}

/** One key of an answer's envelope that should be a list; anything else gives an empty list. */
export function listField<T>(answer: unknown, key: string): T[] {
  const value = field<unknown>(answer, key);
  return Array.isArray(value) ? (value as T[]) : [];
}
