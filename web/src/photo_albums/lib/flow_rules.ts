// The photo picker's derived values: which photos the grid shows, the cull and automatic
// selection summaries, the photo limit and the texts of the footer and the main button.
import type { AlbumAnalysisStatus, AlbumPhoto } from "../../lib";
import { MAX_ALBUM_PHOTOS, pagesNeededForPhotos, photoCapacityForPages } from "../../albums";

export type PickerView = "recommended" | "edit" | "hidden";
export type SelectionSource = "none" | "autoselect" | "history" | "manual";

export const HIDDEN_REASON_LABELS: Record<string, string> = {
  blurry: "Blurry",
  bad_exposure: "Exposure",
  eyes_closed: "Eyes closed",
  awkward_expression: "Awkward",
  recommended_cull: "Not recommended",
  no_subject_low_emotion: "No subject",
  very_low_emotion: "Low emotion",
  large_crowd_low_emotion: "Crowd",
  empty_venue: "Empty venue",
  low_quality: "Low quality",
  unknown: "Hidden",
};

const QUALITY_WARNING_LABELS: Record<string, string> = {
  blurry: "Blurry",
  bad_exposure: "Exposure",
  eyes_closed: "Eyes",
  awkward_expression: "Awkward",
  recommended_cull: "Cull",
};

const blanks = (text: string) => text.replace(/_/g, " ");

export function hiddenReasonLabel(reason: unknown): string {
  if (typeof reason !== "string" || reason === "") return "Hidden";
  return HIDDEN_REASON_LABELS[reason] ?? blanks(reason);
}

export function qualityWarningLabel(warning: string): string {
  return QUALITY_WARNING_LABELS[warning] ?? blanks(warning);
}

export const photoIdOf = (photo: AlbumPhoto) => String(photo.photo_id ?? photo.id ?? "");

export const isHiddenPhoto = (photo: AlbumPhoto) => photo.album_worthy === false;

export function gridPhotos(args: {
  view: PickerView;
  photos: readonly AlbumPhoto[];
  selected: ReadonlySet<string>;
  loading: boolean;
}): AlbumPhoto[] {
  const { view, photos, selected } = args;
  if (view === "hidden") return photos.filter(isHiddenPhoto);
  const editMode = photos.filter((p) => !isHiddenPhoto(p));
  if (view === "edit") return editMode;
  if (selected.size > 0) return photos.filter((p) => selected.has(photoIdOf(p)));
  return args.loading ? [] : editMode;
}

export interface CullSummary {
  total: number;
  analyzed: number;
  hidden: number;
  worthy: number;
  by_reason: Record<string, number>;
  duplicate_clusters: number;
  photos_in_duplicate_clusters: number;
}

const isAnalyzed = (p: AlbumPhoto) => p.analysis_status === "ready" || p.story_rank != null;

export function cullSummary(photos: readonly AlbumPhoto[]): CullSummary {
  const analyzed = photos.filter(isAnalyzed);
  const hidden = analyzed.filter(isHiddenPhoto);
  const byReason: Record<string, number> = {};
  for (const p of hidden) {
    const reason = typeof p.cull_reason === "string" && p.cull_reason ? p.cull_reason : "unknown";
    byReason[reason] = (byReason[reason] ?? 0) + 1;
  }
  const clustered = analyzed.filter((p) => p.duplicate_cluster_id != null);
  return {
    total: photos.length,
    analyzed: analyzed.length,
    hidden: hidden.length,
    worthy: analyzed.length - hidden.length,
    by_reason: byReason,
    duplicate_clusters: new Set(clustered.map((p) => String(p.duplicate_cluster_id))).size,
    photos_in_duplicate_clusters: clustered.length,
  };
}

export function cullSummaryLine(summary: CullSummary): string | null {
  if (summary.hidden === 0) return null;
  let line = `${summary.hidden} hidden`;
  const top = Object.entries(summary.by_reason).sort((a, b) => b[1] - a[1])[0];
  if (top) line += ` · top: ${hiddenReasonLabel(top[0]).toLowerCase()} (${top[1]})`;
  const k = summary.duplicate_clusters;
  if (k > 0) line += ` · ${k} similar group${k === 1 ? "" : "s"}`;
  return line;
}

export function autoSelectSummary(answer: Record<string, unknown> | null): string | null {
  const ids = answer?.photo_ids;
  if (!Array.isArray(ids) || ids.length === 0) return null;
  const count = typeof answer?.selection_count === "number" ? answer.selection_count : ids.length;
  const scenes = answer?.scene_breakdown;
  const parts = [`${count} photos picked`];
  if (scenes && typeof scenes === "object") {
    for (const [scene, n] of Object.entries(scenes as Record<string, unknown>)) {
      parts.push(`${blanks(scene)} (${String(n)})`);
    }
  }
  return parts.join(" · ");
}

export function analysisInProgress(
  status: AlbumAnalysisStatus | null,
  warnings: readonly string[],
): boolean {
  if (status && status.total > 0 && !status.complete) return true;
  return warnings.some((w) => w.toLowerCase().includes("still in progress"));
}

export const photoLimitOf = (photoCount: number | null) => photoCount ?? MAX_ALBUM_PHOTOS;

export function selectionProgress(selected: number, photoCount: number | null): number {
  return Math.min(100, (selected / photoLimitOf(photoCount)) * 100);
}

/** Why generation may not start with this many photos (the toast), or null. */
export function generateRefusal(args: {
  selected: number;
  photoCount: number | null;
  maxPages: number;
}): string | null {
  const { selected, photoCount, maxPages } = args;
  if (selected > photoLimitOf(photoCount)) {
    return photoCount !== null
      ? `This album holds ${photoCount} photos — you selected ${selected}. Deselect some photos and try again.`
      : `Album generation supports up to ${MAX_ALBUM_PHOTOS} photos — you selected ${selected}. Deselect some photos and try again.`;
  }
  if (photoCount !== null && selected > photoCapacityForPages(maxPages)) {
    return `${selected} photos don't fit in ${maxPages} pages. Use at least ${pagesNeededForPhotos(selected)} pages.`;
  }
  return null;
}

/** Adds ids in order, skipping those already chosen, until the selection holds `limit`. */
export function addUntilLimit(
  selected: ReadonlySet<string>,
  ids: readonly string[],
  limit = MAX_ALBUM_PHOTOS,
): Set<string> {
  const next = new Set(selected);
  for (const id of ids) {
    if (next.size >= limit) break;
    next.add(id);
  }
  return next;
}

export interface FooterState {
  selected: number;
  blocked: boolean;
  analysisStatus: AlbumAnalysisStatus | null;
  reusing: boolean;
  selectedNeedAnalysis: boolean;
}

export function pickerFooterMessage(s: FooterState): string | null {
  const over = s.selected - MAX_ALBUM_PHOTOS;
  if (over > 0) return `Deselect ${over} photo${over === 1 ? "" : "s"} to continue`;
  if (s.selected === 0) return "Select at least one photo";
  if (s.blocked) {
    return s.analysisStatus
      ? `Scoring photos (${s.analysisStatus.ready}/${s.analysisStatus.total}) — layout unlocks when ready`
      : "Photos are being analyzed — layout unlocks when ready";
  }
  if (!s.reusing && s.selectedNeedAnalysis) {
    return "Some selected photos haven't been analyzed yet — this will analyze them first, then generate the layout.";
  }
  return null;
}

export function mainButtonLabel(s: {
  generating: boolean;
  blocked: boolean;
  starting: boolean;
  opening: boolean;
  reusing: boolean;
  selectedNeedAnalysis: boolean;
}): string {
  if (s.generating) return "Generating…";
  if (s.blocked) return "Analyzing photos…";
  if (s.starting) return "Starting…";
  if (s.opening) return "Opening…";
  if (s.reusing) return "Open album";
  if (s.selectedNeedAnalysis) return "Analyze & generate album";
  return "Generate album";
}

export function pickerMetaLine(clientName: string | null, sizeLabel: string, maxPages: number) {
  return [clientName, sizeLabel, `${maxPages} pages`].filter(Boolean).join(" · ");
}
