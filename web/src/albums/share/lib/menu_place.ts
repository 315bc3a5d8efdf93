// Where the share menu stands: below its button, right-aligned to it, and kept a little inside
// the window however narrow the window gets.
export const SHARE_MENU_WIDTH = 292;
export const WINDOW_INSET = 8;
const GAP = 8;

export interface Anchor {
  right: number;
  bottom: number;
}

export function shareMenuPlace(anchor: Anchor, windowWidth: number): { left: number; top: number } {
  const rightmost = windowWidth - WINDOW_INSET - SHARE_MENU_WIDTH;
  const left = Math.max(WINDOW_INSET, Math.min(anchor.right - SHARE_MENU_WIDTH, rightmost));
  return { left, top: anchor.bottom + GAP };
}
