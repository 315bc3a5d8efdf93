// Which inspector panel shows what: the tabs, the frame the Photo tab edits, the layer rows.
import { visibleFrames, type AlbumSpread, type FrameLayer, type SpreadFrame } from "../../model";

export type InspectorTabId = "page" | "photo";

export interface PhotoTabState {
  enabled: boolean;
  /** The frame count, shown on the tab when there is more than one frame to pick from. */
  badge: number | null;
}

export function photoTabState(spread: AlbumSpread): PhotoTabState {
  const count = visibleFrames(spread).length;
  return { enabled: count > 0, badge: count > 1 ? count : null };
}

/** The tab shown: the Photo tab falls back to the Page tab where there is no frame to edit. */
export const shownTab = (requested: InspectorTabId, spread: AlbumSpread): InspectorTabId =>
  requested === "photo" && photoTabState(spread).enabled ? "photo" : "page";

type Selection = { type: "frame"; spreadId: string; frameId: string } | { type: string } | null;

/** The frame the Photo tab edits: the selected one when it is on this spread, else the first. */
export function shownFrame(spread: AlbumSpread, selection: Selection): SpreadFrame | null {
  const frames = visibleFrames(spread);
  if (selection?.type === "frame" && "frameId" in selection && selection.spreadId === spread.id) {
    const selected = frames.find((frame) => frame.id === selection.frameId);
    if (selected) return selected;
  }
  return frames[0] ?? null;
}

export interface LayerRow {
  layer: FrameLayer;
  /** Its position in the frame's stack, the base layer being 0. */
  position: number;
  removable: boolean;
}

/** The layers as the panel lists them, top layer first; the base layer stays while others do. */
export function layerRows(layers: readonly FrameLayer[]): LayerRow[] {
  return layers.map((layer, position) => ({ layer, position, removable: position > 0 })).reverse();
}

export const BASE_LAYER_TITLE = "The base layer can't be removed while others exist";
