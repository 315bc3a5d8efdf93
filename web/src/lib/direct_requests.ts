// The few requests that bypass apiFetch: multipart forms (the browser must set their content
// type), a publish call without platform headers, and the public booking page read.
import { responseErrorText } from "./api_error";
import { requireAccessToken } from "./api_client";
import { API_BASE, GALLERY_BASE } from "./config";
import { endSessionIfCurrent } from "./session";

async function postForm(path: string, form: FormData): Promise<unknown> {
  const token = await requireAccessToken();
  const response = await fetch(`${API_BASE}${path}`, {
    method: "POST",
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  if (response.status === 401) await endSessionIfCurrent(token);
  if (!response.ok) throw new Error(await responseErrorText(response));
  return readJsonOrNull(response);
}

async function readJsonOrNull(response: Response): Promise<unknown> {
  const text = await response.text();
  if (text.trim() === "") return null;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

export async function completeOnboarding(
  studioName: string,
  studioLocation: string,
): Promise<unknown> {
  const form = new FormData();
  form.append("studioName", studioName.trim());
  form.append("studioLocation", studioLocation.trim());
  return postForm("/onboarding/complete", form);
}

export async function extractRateCard(files: File | File[]): Promise<unknown> {
  const list = Array.isArray(files) ? files : [files];
  if (list.length === 0) throw new Error("No file to upload");
  const form = new FormData();
  for (const file of list) form.append("file", file);
  return postForm("/extract/rate-card", form);
}

export async function publishBooking(bookingId: string): Promise<unknown> {
  const token = await requireAccessToken();
  const response = await fetch(`${API_BASE}/bookings/${bookingId}/publish`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
  });
  if (response.ok) return readJsonOrNull(response);
  const text = await response.text().catch(() => "");
  if (response.status === 401) await endSessionIfCurrent(token);
  if (response.status === 400) {
    let message: unknown;
    try {
      const body = JSON.parse(text) as Record<string, unknown>;
      message = body.message ?? body.error;
    } catch {
      message = undefined;
    }
    throw new Error(typeof message === "string" ? message : text);
  }
  throw new Error(`API error ${response.status}: ${text}`);
}

/** The booking as its client sees it on the public gallery site, or null. */
export async function fetchPublicBooking(bookingId: string): Promise<unknown> {
  try {
    const response = await fetch(`${GALLERY_BASE}/b/${encodeURIComponent(bookingId)}`);
    if (!response.ok) return null;
    const body = (await response.json()) as Record<string, unknown> | null;
    return body?.booking ?? null;
  } catch {
    return null;
  }
}
