// Query strings and paths of the endpoint functions: absent query values are left out, present
// ones encoded; ids in paths are encoded as single segments.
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

/**
 * A request path whose every interpolated value is one encoded path segment, so an id holding
 * "/", "?" or "#" cannot reach another route, a query or a fragment:
 * path`/bookings/${bookingId}/members/${memberId}`. An empty id, "." or ".." (which the URL
 * parser would drop or climb out of the route with, encoded or not) is refused before any
 * request is made.
 */
export function path(strings: TemplateStringsArray, ...ids: (string | number)[]): string {
  let text = strings[0];
  ids.forEach((id, at) => {
    text += segment(String(id)) + strings[at + 1];
  });
  return text;
}

function segment(id: string): string {
  if (id === "" || id === "." || id === "..") throw new Error(`Not an id: "${id}"`);
  return encodeURIComponent(id);
}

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
