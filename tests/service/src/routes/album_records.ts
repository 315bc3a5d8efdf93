// What the album routes share: finding a booking's album, its source photos as the album tools
// read them, and the analysis state of each photo.
import type { RouteContext } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { ownBooking, visibleBooking } from "./booking_views.ts";
import { fail, nowIso } from "./store.ts";

export const albumPath = "/bookings/:bookingId/albums/:albumId";

export function albumOf(ctx: RouteContext, owner = true): [ServiceRecord, ServiceRecord] {
  const booking = owner
    ? ownBooking(ctx, ctx.params.bookingId)
    : visibleBooking(ctx, ctx.params.bookingId);
  const album = ctx.state
    .collection("albums")
    .find((a) => a.album_id === ctx.params.albumId && a.booking_id === booking._id);
  return [booking, album ?? fail(404, "Album not found")];
}

export function findAlbum(state: ServiceState, albumId: string): ServiceRecord {
  return state.collection("albums").find((a) => a.album_id === albumId) ?? fail(404, "No album");
}

export const idList = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];

export function touch(ctx: RouteContext, album: ServiceRecord): void {
  album.updated_at = nowIso(ctx.state);
  const publish = album.publish as ServiceRecord;
  if (publish.published === true) publish.has_unpublished_changes = true;
}

export type FileType = "selection" | "edited" | "proofs" | "all";

export function fileTypeOf(ctx: RouteContext, fallback: FileType = "selection"): FileType {
  const type = ctx.query.get("file_type") ?? fallback;
  if (!["selection", "edited", "proofs", "all"].includes(type)) fail(400, "Unknown file_type");
  return type as FileType;
}

// ----- analysis state -----

/** How analysis behaves for an album: polls until done, and photos whose analysis fails. */
export interface AnalysisControl {
  polls: number;
  failing_photo_ids: string[];
  /** How many analyses of a failing photo fail before one succeeds; null: all of them. */
  fail_times: number | null;
}

interface AnalysisEntry {
  status: string;
  polls_left: number;
  failed_runs: number;
}

export function analysisControl(album: ServiceRecord): AnalysisControl {
  const stored = (album.analysis_control as Partial<AnalysisControl> | undefined) ?? {};
  return {
    polls: stored.polls ?? 2,
    failing_photo_ids: stored.failing_photo_ids ?? [],
    fail_times: stored.fail_times === undefined ? 1 : stored.fail_times,
  };
}

function entries(album: ServiceRecord): Record<string, AnalysisEntry> {
  return (album.photo_analysis ??= {}) as Record<string, AnalysisEntry>;
}

/** A photo's analysis status; a seeded photo still pending starts counting polls now. */
export function analysisStatusOf(album: ServiceRecord, file: ServiceRecord): string {
  const id = String(file.file_id);
  const entry = entries(album)[id];
  if (entry) return entry.status;
  const seeded = typeof file.analysis_status === "string" ? file.analysis_status : "ready";
  if (seeded === "pending") {
    entries(album)[id] = {
      status: "pending",
      polls_left: analysisControl(album).polls,
      failed_runs: 0,
    };
  }
  return seeded;
}

/** Marks photos pending at once; ready or failed photos are analysed again only when asked. */
export function startAnalysis(album: ServiceRecord, files: ServiceRecord[], reanalyze: boolean) {
  const control = analysisControl(album);
  let queued = 0;
  for (const file of files) {
    const status = analysisStatusOf(album, file);
    if (status === "pending") continue;
    if ((status === "ready" || status === "skipped") && !reanalyze) continue;
    const id = String(file.file_id);
    const before = entries(album)[id];
    entries(album)[id] = {
      status: "pending",
      polls_left: control.polls,
      failed_runs: before?.failed_runs ?? 0,
    };
    queued += 1;
  }
  return queued;
}

/**
 * One poll of the album's analysis (a list of its photos or a status request): pending photos,
 * the seeded ones included, come one step nearer their end.
 */
export function pollAnalysis(state: ServiceState, album: ServiceRecord): void {
  for (const file of sourceFiles(state, album)) analysisStatusOf(album, file);
  const control = analysisControl(album);
  for (const [id, entry] of Object.entries(entries(album))) {
    if (entry.status !== "pending") continue;
    entry.polls_left -= 1;
    if (entry.polls_left > 0) continue;
    const failing =
      control.failing_photo_ids.includes(id) &&
      (control.fail_times === null || entry.failed_runs < control.fail_times);
    if (failing) entry.failed_runs += 1;
    entry.status = failing ? "failed" : "ready";
  }
}

// ----- source photos -----

/** Fields analysis gives a photo; the older seeded photos carry none of their own. */
function analysisFields(file: ServiceRecord, sequence: number): ServiceRecord {
  if (file.album_analysis && typeof file.album_analysis === "object") {
    return file.album_analysis as ServiceRecord;
  }
  return { scene: "ceremony", emotion_score: 0.7, hero: sequence === 0 };
}

function orientationOf(width: number, height: number): string {
  if (width === height) return "square";
  return width > height ? "landscape" : "portrait";
}

/** The album's source photos of a kind, from its collections, with their analysis. */
export function sourcePhotos(
  state: ServiceState,
  album: ServiceRecord,
  fileType: FileType,
): ServiceRecord[] {
  const events = state
    .collection("events")
    .filter((e) => (album.source_event_ids as string[]).includes(String(e._id)));
  return events.flatMap((event, order) => {
    const proofs = (event.files as ServiceRecord[]) ?? [];
    const edited = ((event.edited_files as ServiceRecord[]) ?? []).filter(
      (f) => f.media_type !== "video",
    );
    const pick =
      fileType === "edited"
        ? edited.map((f) => [f, "edited"] as const)
        : fileType === "selection"
          ? proofs.filter((f) => f.selected === true).map((f) => [f, undefined] as const)
          : fileType === "proofs"
            ? proofs.map((f) => [f, "proofs"] as const)
            : [
                ...proofs.map((f) => [f, "proofs"] as const),
                ...edited.map((f) => [f, "edited"] as const),
              ];
    return pick.map(([file, type], at) => {
      const sequence = typeof file.sequence === "number" ? file.sequence : at;
      const width = Number(file.width ?? 6000);
      const height = Number(file.height ?? 4000);
      const status = analysisStatusOf(album, file);
      const analysed = status === "ready" || status === "skipped";
      return {
        photo_id: file.file_id,
        event_id: event._id,
        event_name: event.title,
        event_sort_order: order,
        file_name: file.file_name,
        storage_key: file.storage_key,
        export_storage_key: file.storage_key,
        proof_storage_key: file.storage_key,
        // The service leaves the kind out of selection entries; the page fills it in.
        ...(type ? { file_type: type } : {}),
        width,
        height,
        orientation: orientationOf(width, height),
        aspect_ratio: Math.round((width / height) * 1000) / 1000,
        captured_at: file.captured_at ?? null,
        sequence,
        client_selected: file.selected === true,
        // A photo never analysed has no status at all.
        ...(status === "none" ? {} : { analysis_status: status }),
        ...(analysed ? analysisFields(file, at) : {}),
      };
    });
  });
}

/** The source files (not yet photos) of the album with these ids, any kind, each once. */
export function sourceFiles(state: ServiceState, album: ServiceRecord): ServiceRecord[] {
  const seen = new Map<string, ServiceRecord>();
  for (const event of state.collection("events")) {
    if (!(album.source_event_ids as string[]).includes(String(event._id))) continue;
    for (const list of ["files", "edited_files"]) {
      for (const file of (event[list] as ServiceRecord[] | undefined) ?? []) {
        if (file.media_type === "video") continue;
        if (!seen.has(String(file.file_id))) seen.set(String(file.file_id), file);
      }
    }
  }
  return [...seen.values()];
}
