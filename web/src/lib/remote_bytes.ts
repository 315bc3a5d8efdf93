// The bytes of a picture on the web: through the shell's own request inside the desktop app
// (no page policy in the way), through the page's request elsewhere.
import { invoke, isDesktopShell } from "./native";

export async function fetchHttpBytes(url: string): Promise<Uint8Array> {
  const bytes = await invoke<Uint8Array | number[]>("fetch_http_bytes", { url });
  return bytes instanceof Uint8Array ? bytes : Uint8Array.from(bytes);
}

/** The bytes at the address, or null when the answer is not OK. */
export async function fetchRemoteBytes(url: string): Promise<Uint8Array | null> {
  if (isDesktopShell() && /^https?:\/\//i.test(url)) return fetchHttpBytes(url);
  const response = await fetch(url);
  if (!response.ok) return null;
  return new Uint8Array(await response.arrayBuffer());
}
