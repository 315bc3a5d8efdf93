// The editor's state besides the document: the active spread, the selection, the inspector tab,
// the tray filter and where a clicked tray photo goes. Pure rules, used by the editor hook.
import type { AlbumDocument, AlbumSpread, SpreadFrame } from "../model";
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

const frameRef = (spread: AlbumSpread, frame: SpreadFrame | undefined): FrameRef | null =>
  frame ? { spreadId: spread.id, frameId: frame.id } : null;

/**
 * After the document changed: a vanished active spread gives way to the first spread; on the
 * active spread a vanished selected frame gives way to the assignment target, else to the first
 * empty frame, else to the spread itself, and a vanished target to the selected frame, else to
 * the first empty (or first) frame.
 */
export function repairSelection<S extends EditorState>(state: S): S {
  const active = state.doc.spreads.find((spread) => spread.id === state.activeSpreadId);
  if (!active) return focusOn(state, state.doc.spreads[0] ?? null);
  const { selection, target } = state;
  const selectedHere = selection?.type === "frame" && selection.spreadId === active.id;
  const selectionValid = selectedHere && frameExists(active, selection);
  const targetValid = frameExists(active, target);
  let next = state;
  if (selectedHere && !selectionValid) {
    const empty = active.frames.find((frame) => !frame.photoId);
    const frame = targetValid ? target : frameRef(active, empty);
    next = {
      ...next,
      selection: frame ? { type: "frame", ...frame } : { type: "spread", spreadId: active.id },
    };
  }
  if (!targetValid) {
    next = {
      ...next,
      target: selectionValid
        ? { spreadId: active.id, frameId: selection.frameId }
        : frameRef(active, firstEmptyFrame(active)),
    };
  }
  return next;
}

/**
 * A spread clicked: it becomes active as under `focusOn`. Clicked again while active, a still
 * valid assignment target becomes the selection instead.
 */
export function focusSpreadIn<S extends EditorState>(state: S, spreadId: string): S {
  const spread = state.doc.spreads.find((entry) => entry.id === spreadId);
  if (!spread) return state;
  if (activeSpreadOf(state)?.id === spread.id && frameExists(spread, state.target)) {
    return {
      ...state,
      activeSpreadId: spread.id,
      inspectorTab: "page",
      selection: { type: "frame", ...state.target! },
    };
  }
  return focusOn(state, spread);
}

/** Another spread made active; the active one named again changes nothing. */
export function withActiveSpread<S extends EditorState>(state: S, spreadId: string): S {
  if (activeSpreadOf(state)?.id === spreadId) return state;
  const spread = state.doc.spreads.find((entry) => entry.id === spreadId);
  return spread ? focusOn(state, spread) : state;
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
