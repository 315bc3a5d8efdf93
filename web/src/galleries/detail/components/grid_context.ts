// What the gallery grid tells its tiles: whether it is being flung (tiles then keep a plain face
// until it slows down), and a count of tile draws for the grid's own measure.
import { createContext, useContext, useState } from "react";

export interface GridMotion {
  /** The grid's state, which redraws the tiles when the grid settles. */
  flinging: boolean;
  /** The grid's movement this very moment, ahead of its state. */
  isFlinging: () => boolean;
}

export const GridMotionContext = createContext<GridMotion>({
  flinging: false,
  isFlinging: () => false,
});

let tileDraws = 0;

/** Counts one draw of a tile. */
export function countTileDraw(): void {
  tileDraws += 1;
}

/** The tiles drawn since the last call. */
export function takeTileDraws(): number {
  const drawn = tileDraws;
  tileDraws = 0;
  return drawn;
}

/**
 * Whether a tile shows its picture: not while it appears during a fling; from when the grid
 * slows down, and from then on.
 */
export function useShowsPicture(): boolean {
  const motion = useContext(GridMotionContext);
  const [shown, setShown] = useState(() => !motion.isFlinging());
  if (!shown && !motion.flinging && !motion.isFlinging()) setShown(true);
  return shown;
}
