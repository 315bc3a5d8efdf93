// Layout work on the service: generation jobs, the itinerary, the learned style and the
// editor's signals.
import type { AlbumLayout, AlbumPhoto, AlbumSize } from "./album_records";
import { field, getJson, send, sendJson, sendJsonWithTimeout } from "./json";
import { path } from "./query";
import { album } from "./album_paths";

export interface AlbumGenerateRequest {
  selected_photo_ids: string[];
  max_pages: number;
  album_size: AlbumSize;
  options: {
    prefer_spreads: boolean;
    include_cover: boolean;
    style: string;
    story_recipe?: unknown;
    opening_spreads?: unknown;
  };
  photo_count?: number;
  wait_for_analysis: boolean;
}

export interface AlbumGenerateJob {
  status: string;
  error?: string | null;
  album?: AlbumLayout;
  photos?: AlbumPhoto[];
}

export interface ItineraryItem {
  id: string;
  title: string;
  kind: "entrance";
  role: string;
  role_confidence?: number;
  photo_ids: string[];
}

export interface Itinerary {
  items: ItineraryItem[];
  source?: string;
}

export interface AlbumStyle {
  ready: boolean;
  weights?: Record<string, number>;
  template_affinity?: Record<string, number>;
  preferred_spacing?: number;
  summary_lines?: string[];
  signal_count?: number;
}

export const ENTRANCE_ROLE_LABELS: Record<string, string> = {
  mother_of_bride: "Mother of the bride",
  mother_of_groom: "Mother of the groom",
  father_of_bride: "Father of the bride",
  father_of_groom: "Father of the groom",
  parents_of_bride: "Bride's parents",
  parents_of_groom: "Groom's parents",
  bride_family: "Bride's family",
  groom_family: "Groom's family",
  bride_friends: "Bride's friends",
  groom_friends: "Groom's friends",
  friends: "Friends",
  bridal_train: "Bridal train",
  couple: "The couple's entrance",
  guests: "Guests",
  other: "Entrance",
};

export async function cancelAlbumGeneration(
  bookingId: string,
  albumId: string,
  selectedPhotoIds: string[],
  generateJobId?: string | null,
  signal?: AbortSignal,
): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/cancel`,
    { selected_photo_ids: selectedPhotoIds, generate_job_id: generateJobId || undefined },
    { signal },
  );
}

export async function startAlbumGenerateJob(
  bookingId: string,
  albumId: string,
  request: AlbumGenerateRequest,
  signal?: AbortSignal,
): Promise<{ job_id: string; warnings: string[] }> {
  return sendJson(
    "POST",
    `${album(bookingId, albumId)}/generate`,
    { ...request, async: true },
    { signal },
  );
}

export async function getAlbumGenerateJob(
  bookingId: string,
  albumId: string,
  jobId: string,
  signal?: AbortSignal,
): Promise<AlbumGenerateJob> {
  return getJson(album(bookingId, albumId) + path`/generate/jobs/${jobId}`, { signal });
}

/** The event's itinerary, read from the photos; slow, so it has the long time-out. */
export async function generateAlbumItinerary(
  bookingId: string,
  albumId: string,
  selectedPhotoIds: string[],
  refresh = false,
): Promise<Itinerary> {
  const answer = await sendJsonWithTimeout("POST", `${album(bookingId, albumId)}/itinerary`, {
    selected_photo_ids: selectedPhotoIds,
    refresh: refresh ? true : undefined,
  });
  return field<Itinerary>(answer, "itinerary");
}

export async function saveAlbumItinerary(
  bookingId: string,
  albumId: string,
  items: ItineraryItem[],
): Promise<Itinerary> {
  return field<Itinerary>(
    await sendJson("PUT", `${album(bookingId, albumId)}/itinerary`, { items }),
    "itinerary",
  );
}

export async function getAlbumStyle(bookingId: string): Promise<AlbumStyle> {
  return getJson(path`/bookings/${bookingId}/album-style`);
}

/** Sent so that it survives the window closing. */
export async function recordAlbumEditorActions(
  bookingId: string,
  albumId: string,
  actions: unknown[],
): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/editor-actions`,
    { actions },
    {
      keepalive: true,
    },
  );
}

export async function recordAlbumOutcome(bookingId: string, albumId: string): Promise<void> {
  return send(
    "POST",
    `${album(bookingId, albumId)}/outcome`,
    { trigger: "export" },
    {
      keepalive: true,
    },
  );
}

export async function deleteAlbumImprovement(bookingId: string, albumId: string): Promise<void> {
  return send("DELETE", `${album(bookingId, albumId)}/improvement`);
}
