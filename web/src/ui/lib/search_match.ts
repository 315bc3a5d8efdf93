/** A picker's search: case-insensitive substring matching on any of the texts; blank matches all. */
export function matchesSearch(search: string, ...texts: (string | null | undefined)[]): boolean {
  const needle = search.trim().toLowerCase();
  return needle === "" || texts.some((text) => (text ?? "").toLowerCase().includes(needle));
}
