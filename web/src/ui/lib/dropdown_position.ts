export interface AnchorRect {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface DropdownPositionOptions {
  offsetY?: number;
  align?: "auto" | "start" | "end";
  fitViewport?: boolean;
  viewportPadding?: number;
  /** The window's size; the current window's by default. */
  viewport?: { width: number; height: number };
}

/** Where a layer of the given size goes under (or above) its anchor, kept on screen. */
export function dropdownPosition(
  anchor: AnchorRect,
  width: number,
  height: number,
  {
    offsetY = 4,
    align = "auto",
    fitViewport = true,
    viewportPadding = 8,
    viewport = { width: window.innerWidth, height: window.innerHeight },
  }: DropdownPositionOptions = {},
): { left: number; top: number } {
  let left = anchor.left;
  let top = anchor.bottom + offsetY;
  if (!fitViewport) return { left, top };

  const margin = viewportPadding;
  if (align === "end" || (align === "auto" && left + width > viewport.width - margin)) {
    left = anchor.right - width;
  }
  left = Math.max(margin, Math.min(left, viewport.width - width - margin));

  if (top + height > viewport.height - margin) {
    const above = anchor.top - offsetY - height;
    top = above >= margin ? above : Math.max(margin, viewport.height - height - margin);
  }
  return { left, top };
}
