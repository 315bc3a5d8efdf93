// Regenerating the album: what the dialog says about the user's own spreads, how the new layout
// is merged with the spreads that stay, and the steps of a run.
import { createAlbumVersion } from "../../../lib";
import { editorOperations, type EditorAction } from "../../editor";
import { countProtectedSpreads, mergeRegeneratedAlbum, regenerateRestRequest } from "../../layout";
import { albumDocumentToServer, type AlbumDocument } from "../../model";
import type { AutoLayoutRequest } from "./auto_layout";

export type RegenerateMode = "keep-protected" | "everything";

export interface ProtectionCounts {
  locked: number;
  edited: number;
  created: number;
}

const plural = (n: number, one: string, many: string) => (n === 1 ? one : many);

export function protectedTotal(counts: ProtectionCounts): number {
  return counts.locked + counts.edited + counts.created;
}

/** The regenerate dialog's title, text, buttons and tip for these counts. */
export function regenerateDialogText(counts: ProtectionCounts, spreadCount: number, mod: string) {
  const d = protectedTotal(counts);
  const parts = [
    counts.edited > 0 ? `${counts.edited} you edited` : "",
    counts.created > 0 ? `${counts.created} you built` : "",
    counts.locked > 0 ? `${counts.locked} locked` : "",
  ]
    .filter(Boolean)
    .join(", ");
  let text: string;
  if (d === 0) {
    text = `Every spread will be rebuilt from scratch. You can undo it right after with ${mod}Z.`;
  } else if (d >= spreadCount) {
    text = `Every spread is yours (${parts}), so they all stay. The AI will only add new spreads for photos that aren't placed yet.`;
  } else {
    text = `The AI will rebuild the rest of the album around the ${d} ${plural(d, "spread that is", "spreads that are")} yours (${parts}), slotting the new ones in by story order. Photos already on your spreads won't be reused, and the album keeps the same number of pages.`;
  }
  return {
    title: d > 0 ? "Regenerate the rest of the album?" : "Regenerate the whole album?",
    text,
    confirm: d > 0 ? "Regenerate the rest" : "Regenerate album",
    tip:
      d > 0
        ? "Tip: lock a spread from the timeline or the Page tab to keep it even if you haven't changed it."
        : null,
    replaceAll:
      d > 0 ? `Replace everything, including my ${d} ${plural(d, "spread", "spreads")}` : null,
  };
}

/** The new layout around the spreads that stay (the layout rules' regeneration merge). */
export function mergeKeptSpreads(current: AlbumDocument, generated: AlbumDocument) {
  return mergeRegeneratedAlbum(current, generated);
}

export interface RegenerateSteps {
  runAutoLayout: (doc: AlbumDocument, request?: AutoLayoutRequest) => Promise<AlbumDocument>;
  loadKeepingHistory: (doc: AlbumDocument) => void;
  toast: (message: string, tone?: "success" | "error") => void;
  recordAction: (action: EditorAction) => void;
  mod: string;
  saveVersion?: (doc: AlbumDocument, reason: string) => Promise<unknown>;
}

/** The spacing the user chose stays with the new layout; so does a spine width. */
function carrySpacing(from: AlbumDocument, to: AlbumDocument): AlbumDocument {
  let doc = to;
  if (from.spacing !== undefined || from.spacingIn !== undefined || from.spineGapIn !== undefined) {
    if (from.spacingIn !== undefined)
      doc = editorOperations.setAlbumSpacing(doc, from.spacingIn) ?? doc;
    if (from.spineGapIn !== undefined)
      doc = editorOperations.setSpineGap(doc, from.spineGapIn) ?? doc;
  }
  return from.spineWidthIn !== undefined ? { ...doc, spineWidthIn: from.spineWidthIn } : doc;
}

export function saveAlbumVersion(
  doc: AlbumDocument,
  reason: string,
  extra: Record<string, unknown> = {},
) {
  return createAlbumVersion(doc.bookingId, doc.albumId, {
    album: albumDocumentToServer(doc).album,
    reason,
    ...extra,
  });
}

/** One regeneration; true when a new layout was loaded. */
export async function regenerateAlbum(
  doc: AlbumDocument,
  mode: RegenerateMode,
  steps: RegenerateSteps,
): Promise<boolean> {
  const counts = countProtectedSpreads(doc);
  const keeping = mode === "keep-protected" && protectedTotal(counts) > 0;
  let request: AutoLayoutRequest | undefined;
  if (keeping) {
    const rest = regenerateRestRequest(doc);
    if (!rest) {
      steps.toast(
        "Every page is already yours — unlock a spread or regenerate everything.",
        "error",
      );
      return false;
    }
    request = rest;
  }
  try {
    await (steps.saveVersion ?? saveAlbumVersion)(doc, "before_regenerate");
  } catch {
    steps.toast(`Couldn't save a copy first — ${steps.mod}Z still undoes the regenerate`, "error");
  }
  try {
    const generated = carrySpacing(doc, await steps.runAutoLayout(doc, request));
    steps.recordAction({
      action_type: "regenerate_album",
      meta: {
        mode,
        spread_count: generated.spreads.length,
        locked: keeping ? counts.locked : 0,
        edited: keeping ? counts.edited : 0,
        created: keeping ? counts.created : 0,
      },
    });
    if (keeping) {
      const merged = mergeKeptSpreads(doc, generated);
      steps.loadKeepingHistory(merged.doc);
      steps.toast(
        `Rebuilt ${merged.replaced} ${plural(merged.replaced, "spread", "spreads")}, kept your ${merged.kept} — ${steps.mod}Z to undo`,
      );
    } else {
      // Loaded as a change: the autosave sends it once, like any edit.
      steps.loadKeepingHistory(generated);
      steps.toast(`Album layout regenerated — ${steps.mod}Z to undo`);
    }
    return true;
  } catch (error) {
    steps.toast((error instanceof Error && error.message) || "Regenerate failed", "error");
    return false;
  }
}
