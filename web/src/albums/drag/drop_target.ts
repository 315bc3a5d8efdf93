// Where a dragged photo would land. The tray, the canvas and the timeline mark their targets
// with data attributes; the window reads the element under the pointer and carries out the drop.

export type AlbumDropTarget =
  | { kind: "frame"; spreadId: string; frameId: string }
  | { kind: "spread"; spreadId: string }
  /** A new spread after `afterSpreadId`; without one, at the end of the album. */
  | { kind: "new-spread"; afterSpreadId?: string };

/** The attributes a drop target carries, so every view marks them the same way. */
export const DROP_ATTRIBUTES = {
  drop: "data-album-drop",
  spreadId: "data-spread-id",
  afterSpreadId: "data-after-spread-id",
  frame: "data-album-frame",
  frameSpreadId: "data-album-spread-id",
  frameId: "data-album-frame-id",
} as const;

export function sameDropTarget(
  a: AlbumDropTarget | null | undefined,
  b: AlbumDropTarget | null | undefined,
): boolean {
  if (!a || !b) return !a && !b;
  if (a.kind !== b.kind) return false;
  switch (a.kind) {
    case "frame":
      return b.kind === "frame" && a.spreadId === b.spreadId && a.frameId === b.frameId;
    case "spread":
      return b.kind === "spread" && a.spreadId === b.spreadId;
    case "new-spread":
      return b.kind === "new-spread" && (a.afterSpreadId ?? null) === (b.afterSpreadId ?? null);
  }
}

/** The target an element stands for: the nearest marked drop zone, else the frame it is in. */
export function dropTargetOfElement(element: Element | null): AlbumDropTarget | null {
  if (!element) return null;
  const zone = element.closest(`[${DROP_ATTRIBUTES.drop}]`);
  if (zone) {
    const kind = zone.getAttribute(DROP_ATTRIBUTES.drop);
    if (kind === "spread") {
      const spreadId = zone.getAttribute(DROP_ATTRIBUTES.spreadId);
      if (spreadId) return { kind: "spread", spreadId };
    } else if (kind === "new-spread") {
      const after = zone.getAttribute(DROP_ATTRIBUTES.afterSpreadId);
      return after ? { kind: "new-spread", afterSpreadId: after } : { kind: "new-spread" };
    }
  }
  const frame = element.closest(`[${DROP_ATTRIBUTES.frame}]`);
  const spreadId = frame?.getAttribute(DROP_ATTRIBUTES.frameSpreadId);
  const frameId = frame?.getAttribute(DROP_ATTRIBUTES.frameId);
  return spreadId && frameId ? { kind: "frame", spreadId, frameId } : null;
}

/** The target under a point of the page, for drags that follow the pointer themselves. */
export function dropTargetAt(
  x: number,
  y: number,
  root: Document = document,
): AlbumDropTarget | null {
  return dropTargetOfElement(root.elementFromPoint(x, y));
}
