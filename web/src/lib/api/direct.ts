// Requests that bypass apiFetch: multipart forms (the browser must set their content type) and
// the publish call, which goes without the platform headers.
import { responseErrorText } from "../api_error";
import { requireAccessToken } from "../api_client";
import { API_BASE } from "../config";
import { endSessionIfCurrent } from "../session";

async function readJsonOrNull(response: Response): Promise<unknown> {
  const text = await response.text();
  if (text.trim() === "") return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

export async function postForm(
  path: string,
  form: FormData,
  signal?: AbortSignal,
): Promise<unknown> {
  const token = await requireAccessToken();
  const response = await fetch(`${API_BASE}${path}`, {
    method: "POST",
    headers: { Authorization: `Bearer ${token}` },
    body: form,
    signal,
  });
  if (response.status === 401) await endSessionIfCurrent(token);
  if (!response.ok) throw new Error(await responseErrorText(response));
  return readJsonOrNull(response);
}

function messageOf(text: string): string {
  try {
    const body = JSON.parse(text) as Record<string, unknown> | null;
    const message = body?.message ?? body?.error;
    if (typeof message === "string") return message;
  } catch {
    // Not JSON: the body text is the message.
  }
  return text;
}

/** A POST with the bearer token only: 400 gives the body's message, other failures the body. */
export async function postWithoutPlatform(path: string): Promise<unknown> {
  const token = await requireAccessToken();
  const response = await fetch(`${API_BASE}${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
  });
  if (response.ok) return readJsonOrNull(response);
  const text = await response.text().catch(() => "");
  if (response.status === 401) await endSessionIfCurrent(token);
  if (response.status === 400) throw new Error(messageOf(text));
  throw new Error(`API error ${response.status}: ${text}`);
}
