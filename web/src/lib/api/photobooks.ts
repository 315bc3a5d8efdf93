import type { AlbumDraft } from "../album_types";
import { getJson } from "./json";

/** The saved album of a booking, or null when the service has none. */
export async function getBookingAlbum(
  bookingId: string,
  albumId: string,
  signal?: AbortSignal,
): Promise<AlbumDraft | null> {
  try {
    return await getJson<AlbumDraft>(`/bookings/${bookingId}/albums/${albumId}`, { signal });
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    if (message.includes("404") || message.toLowerCase().includes("no album draft")) return null;
    throw error;
  }
}
