// Query strings and path segments of the endpoint functions: absent values are left out,
// present ones encoded.
export type QueryValue = string | number | boolean | null | undefined;

export function buildQuery(params: Record<string, QueryValue>): string {
  const parts: string[] = [];
  for (const [key, value] of Object.entries(params)) {
    if (value === undefined || value === null) continue;
    parts.push(`${encodeURIComponent(key)}=${encodeURIComponent(String(value))}`);
  }
  return parts.length === 0 ? "" : `?${parts.join("&")}`;
}

/** The search text trimmed, or undefined when blank (so it is left out). */
export function searchParam(text: string | null | undefined): string | undefined {
  const trimmed = text?.trim();
  return trimmed ? trimmed : undefined;
}

/** A list joined with ",", or undefined when absent. */
export function listParam(values: readonly string[] | null | undefined): string | undefined {
  return values ? values.join(",") : undefined;
}

/** An identifier that may hold "/" or other reserved characters, as one path segment. */
export const seg = (id: string): string => encodeURIComponent(id);

/** "true" when asked, else left out. */
export const flag = (on: boolean | undefined): string | undefined => (on ? "true" : undefined);

/** A text that is not blank, else undefined (so JSON leaves the key out). */
export function nonBlank(text: string | null | undefined): string | undefined {
  return typeof text === "string" && text.trim() !== "" ? text : undefined;
}

/** A handle without one leading "@". */
export function withoutAt(handle: string): string {
  return handle.startsWith("@") ? handle.slice(1) : handle;
}
