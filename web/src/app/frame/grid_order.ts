// The galleries' own order of the grid, kept in local storage as a JSON list of gallery ids. The
// frame only forgets a deleted gallery in it.

export const GALLERY_GRID_ORDER_KEY = "nobra_gallery_grid_order";

/** The ids of a stored list; an absent list is empty; null when the content cannot be read. */
export function parseGridOrder(raw: string | null): string[] | null {
  if (raw === null) return [];
  try {
    const value: unknown = JSON.parse(raw);
    if (!Array.isArray(value)) return null;
    return value.filter((id): id is string => typeof id === "string" && id !== "");
  } catch {
    return null;
  }
}

/**
 * Removes a deleted gallery from the order. Content that cannot be read is left as it is: the
 * user's order is worth more than one stale id, and rewriting it as an empty list would lose it.
 */
export function forgetGalleryInGridOrder(galleryId: string): void {
  let raw: string | null;
  try {
    raw = window.localStorage.getItem(GALLERY_GRID_ORDER_KEY);
  } catch {
    return;
  }
  const order = parseGridOrder(raw);
  if (order === null) return;
  try {
    window.localStorage.setItem(
      GALLERY_GRID_ORDER_KEY,
      JSON.stringify(order.filter((id) => id !== galleryId)),
    );
  } catch {
    // Nothing else depends on it.
  }
}
