// The editor's state besides the document: the active spread, the selection, the inspector tab,
// the tray filter and where a clicked tray photo goes. Pure rules, used by the editor hook.
import type { AlbumDocument, AlbumSpread } from "../model";
import { emptyHistory, type EditHistory } from "./history";

export type EditorSelection =
  | { type: "frame"; spreadId: string; frameId: string }
  | { type: "spread"; spreadId: string }
  | null;

export type InspectorTab = "page" | "photo";
export type TrayFilter = "all" | "used" | "unused" | "favorites" | "hidden";

export interface FrameRef {
  spreadId: string;
  frameId: string;
}

export interface EditorState {
  doc: AlbumDocument;
  history: EditHistory;
  activeSpreadId: string | null;
  selection: EditorSelection;
  inspectorTab: InspectorTab;
  trayFilter: TrayFilter;
  target: FrameRef | null;
  freshGenerationAt: number | null;
}

export const activeSpreadOf = (state: Pick<EditorState, "doc" | "activeSpreadId">) =>
  state.doc.spreads.find((spread) => spread.id === state.activeSpreadId) ??
  state.doc.spreads[0] ??
  null;

const firstEmptyFrame = (spread: AlbumSpread) =>
  spread.frames.find((frame) => !frame.photoId) ?? spread.frames[0];

/** A spread just made active: the page tab, its first empty frame as target, a filled one selected. */
export function focusOn<S extends EditorState>(state: S, spread: AlbumSpread | null): S {
  if (!spread) return { ...state, activeSpreadId: null, selection: null, target: null };
  const empty = firstEmptyFrame(spread);
  const filled = spread.frames.find((frame) => frame.photoId);
  return {
    ...state,
    activeSpreadId: spread.id,
    inspectorTab: "page",
    target: empty ? { spreadId: spread.id, frameId: empty.id } : null,
    selection: filled
      ? { type: "frame", spreadId: spread.id, frameId: filled.id }
      : { type: "spread", spreadId: spread.id },
  };
}

const frameExists = (spread: AlbumSpread, ref: FrameRef | null) =>
  !!ref && ref.spreadId === spread.id && spread.frames.some((frame) => frame.id === ref.frameId);

/** After the document changed: a vanished active spread or selected frame is replaced. */
export function repairSelection<S extends EditorState>(state: S): S {
  const active = state.doc.spreads.find((spread) => spread.id === state.activeSpreadId);
  if (!active) return focusOn(state, state.doc.spreads[0] ?? null);
  const selection = state.selection;
  let next = state;
  if (!frameExists(active, state.target)) {
    const empty = firstEmptyFrame(active);
    next = { ...next, target: empty ? { spreadId: active.id, frameId: empty.id } : null };
  }
  if (selection?.type === "frame" && selection.spreadId === active.id) {
    if (!frameExists(active, selection)) {
      next = {
        ...next,
        selection: next.target
          ? { type: "frame", ...next.target }
          : { type: "spread", spreadId: active.id },
      };
    }
  }
  return next;
}

/** Where a photo clicked in the tray goes. */
export function photoAssignmentTarget(state: EditorState) {
  const spread = activeSpreadOf(state);
  if (!spread) return null;
  const frameOn = (ref: FrameRef | null) =>
    frameExists(spread, ref) ? spread.frames.find((frame) => frame.id === ref!.frameId) : undefined;
  const selected = state.selection?.type === "frame" ? state.selection : null;
  const frame = frameOn(state.target) ?? frameOn(selected) ?? firstEmptyFrame(spread);
  return frame ? { spread, frame } : null;
}

export function initialEditorState(
  doc: AlbumDocument,
  now: number,
  wasFresh: boolean,
): EditorState {
  return focusOn(
    {
      doc,
      history: emptyHistory(),
      activeSpreadId: null,
      selection: null,
      inspectorTab: "page",
      trayFilter: "all",
      target: null,
      freshGenerationAt: wasFresh ? now : null,
    },
    doc.spreads[0] ?? null,
  );
}

/** The photos the tray shows for a filter, each once. */
export function trayPhotos(doc: AlbumDocument, filter: TrayFilter) {
  const placed = new Set(
    doc.spreads.flatMap((spread) => spread.frames.map((frame) => frame.photoId)),
  );
  const seen = new Set<string>();
  return doc.photos.filter((photo) => {
    if (seen.has(photo.photo_id)) return false;
    seen.add(photo.photo_id);
    const hidden = photo.hidden === true;
    switch (filter) {
      case "hidden":
        return hidden;
      case "used":
        return !hidden && placed.has(photo.photo_id);
      case "unused":
        return !hidden && !placed.has(photo.photo_id);
      case "favorites":
        return !hidden && photo.favorite === true;
      default:
        return !hidden;
    }
  });
}
