// The album library's texts: card titles, names, sizes and dates, the count and empty state.
import { albumSizeLabel, type AlbumSummary } from "../../lib";

export const ALBUM_PAGE_SIZE = 30;
export const ALBUM_SEARCH_DEBOUNCE_MS = 300;

export type AlbumStatusFilter = "all" | "draft" | "published";

export const ALBUM_STATUS_FILTERS: { value: AlbumStatusFilter; label: string }[] = [
  { value: "all", label: "All" },
  { value: "draft", label: "Draft" },
  { value: "published", label: "Published" },
];

export function formatAlbumDate(text: string | null | undefined): string {
  if (!text) return "";
  const date = new Date(text);
  if (Number.isNaN(date.getTime())) return "";
  return date.toLocaleDateString("en-US", { month: "short", day: "numeric", year: "numeric" });
}

export const albumCardTitle = (album: AlbumSummary) => album.source_label?.trim() || "Photobook";

export function albumCardNames(album: AlbumSummary): string {
  return [album.client_name, album.booking_name]
    .filter((n): n is string => typeof n === "string" && n.trim() !== "")
    .join(" · ");
}

export function albumCardMeta(album: AlbumSummary): string {
  const date = formatAlbumDate(album.published ? album.published_at : album.updated_at);
  const size = album.album_size ? albumSizeLabel(album.album_size) : "";
  return [size, date].filter(Boolean).join(" · ");
}

export const photobookCount = (n: number) => `${n} photobook${n === 1 ? "" : "s"}`;

export function libraryEmptyState(s: { filtered: boolean; error: string | null }) {
  return {
    title: s.filtered ? "No matches" : "No photobooks yet",
    description:
      s.error ??
      (s.filtered
        ? "Try a different search term or filter."
        : "Create one here, or from a gallery or booking."),
    showCreate: !s.filtered && !s.error,
  };
}

/** The range input's fill: where the value sits between min and max, as a percentage. */
export function rangePercent(value: number, min: number, max: number): string {
  if (max <= min) return "0%";
  const clamped = Math.min(max, Math.max(min, value));
  return `${((clamped - min) / (max - min)) * 100}%`;
}

/** The bulk delete's confirmation: its title and what it warns of. */
export function bulkDeleteQuestion(count: number): { title: string; body: string } {
  const books = photobookCount(count);
  return {
    title: `Delete ${books}?`,
    body: `Delete the ${books} you selected? This can't be undone. The original photos won't be affected.`,
  };
}

/** The selection after a card was pressed in selection mode. */
export function toggledAlbum(selected: readonly string[], albumId: string): string[] {
  return selected.includes(albumId)
    ? selected.filter((id) => id !== albumId)
    : [...selected, albumId];
}
