// The gallery's tiles in rows that fill the width; only the rows near the visible part are in
// the page, so a gallery of thousands of files stays light.
import { useVirtualizer } from "@tanstack/react-virtual";
import {
  Fragment,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { FLING_SETTLE_MS, FlingTracker } from "../lib/grid_motion";
import { GridMotionContext, takeTileDraws, type GridMotion } from "./grid_context";

const MIN_TILE_PX = 168;
const GAP_PX = 10;
const OVERSCAN_ROWS = 2;
/** The page's own work for one draw of the grid (tiles included), for the benchmark. */
export const GRID_DRAWN_MEASURE = "gallery grid drawn";

// The grid's last size, so a grid mounted again (another view, another gallery) lays out its
// columns and mounts its first screen of tiles in its first draw, instead of drawing once empty
// before its box is known.
let lastWidth = 0;
let lastHeight = 0;

export interface GalleryGridProps<T> {
  items: readonly T[];
  keyOf: (item: T) => string;
  renderTile: (item: T, index: number) => ReactNode;
  /** A first tile before the items (adding files). */
  leadingTile?: ReactNode;
}

function useWidth(element: HTMLElement | null): number {
  const [width, setWidth] = useState(lastWidth);
  useLayoutEffect(() => {
    if (!element) return;
    const read = () => {
      lastHeight = element.clientHeight;
      setWidth((lastWidth = element.clientWidth));
    };
    read();
    const observer = new ResizeObserver(read);
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return width;
}

/** Whether the grid is being flung; false again once it slows down or rests. */
function useGridMotion(scroller: HTMLElement | null): GridMotion {
  // Read by tiles as they mount within the scroll step that brings them in, before React hears
  // of the new state; the state then redraws the tiles once the grid settles.
  const now = useRef(false);
  const [flinging, setFlinging] = useState(false);
  useEffect(() => {
    if (!scroller) return;
    const tracker = new FlingTracker();
    let lastScroll = 0;
    let scrolledThisFrame = false;
    let quietFrames = 0;
    let watching = 0;
    const set = (fast: boolean) => {
      now.current = fast;
      setFlinging(fast);
    };
    // The grid rests once frames are drawn with no scroll between them for a while: judged by
    // frames and not by time alone, so slow frames in the middle of a fling are not a rest.
    const watch = () => {
      watching = requestAnimationFrame(() => {
        quietFrames = scrolledThisFrame ? 0 : quietFrames + 1;
        scrolledThisFrame = false;
        if (quietFrames < 2 || performance.now() - lastScroll < FLING_SETTLE_MS) return watch();
        watching = 0;
        set(false);
      });
    };
    const onScroll = (event: Event) => {
      if (event.target !== scroller) return;
      lastScroll = performance.now();
      scrolledThisFrame = true;
      const fast = tracker.step(lastScroll, scroller.scrollTop, scroller.clientHeight);
      if (fast === now.current) return;
      set(fast);
      if (fast && !watching) watch();
    };
    // Caught on the way down, so it is judged before the grid draws the rows of the step.
    const options = { capture: true, passive: true };
    document.addEventListener("scroll", onScroll, options);
    return () => {
      document.removeEventListener("scroll", onScroll, options);
      cancelAnimationFrame(watching);
      now.current = false;
    };
  }, [scroller]);
  return useMemo(() => ({ flinging, isFlinging: () => now.current }), [flinging]);
}

export function GalleryGrid<T>({ items, keyOf, renderTile, leadingTile }: GalleryGridProps<T>) {
  const drawStart = performance.now();
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const motion = useGridMotion(scroller);
  const inner = useRef<HTMLDivElement>(null);
  const width = Math.max(0, useWidth(scroller) - 32);
  const columns = Math.max(1, Math.floor((width + GAP_PX) / (MIN_TILE_PX + GAP_PX)));
  const tileSize = width > 0 ? (width - GAP_PX * (columns - 1)) / columns : MIN_TILE_PX;
  const lead = leadingTile ? 1 : 0;
  const count = items.length + lead;
  const rows = Math.ceil(count / columns);

  const virtualizer = useVirtualizer({
    count: rows,
    getScrollElement: () => scroller,
    estimateSize: () => tileSize + GAP_PX,
    overscan: OVERSCAN_ROWS,
    initialRect: { width: lastWidth, height: lastHeight },
  });
  useLayoutEffect(() => {
    virtualizer.measure();
  }, [tileSize, virtualizer]);
  // After every draw: how long it took and how many tiles were drawn again.
  useLayoutEffect(() => {
    performance.clearMeasures(GRID_DRAWN_MEASURE);
    performance.measure(GRID_DRAWN_MEASURE, {
      start: drawStart,
      detail: { tiles: takeTileDraws() },
    });
  });

  return (
    <GridMotionContext.Provider value={motion}>
      <div
        ref={setScroller}
        className="h-full min-h-0 overflow-y-auto px-4 pt-1 pb-4"
        data-testid="gallery-grid"
      >
        <div ref={inner} className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
          {virtualizer.getVirtualItems().map((row) => {
            const cells: ReactNode[] = [];
            for (let column = 0; column < columns; column += 1) {
              const slot = row.index * columns + column;
              if (slot >= count) break;
              if (slot < lead) {
                cells.push(<Fragment key="leading">{leadingTile}</Fragment>);
                continue;
              }
              const item = items[slot - lead];
              // Tiles are the row's cells themselves: no wrapper per tile to lay out and style.
              cells.push(<Fragment key={keyOf(item)}>{renderTile(item, slot - lead)}</Fragment>);
            }
            return (
              <div
                key={row.key}
                className="absolute left-0 grid w-full"
                // A row's size is fixed, so its layout stays inside it (not its paint: the rings of
                // selected and focused tiles reach past its edges).
                style={{
                  contain: "size layout style",
                  top: row.start,
                  height: tileSize,
                  gap: GAP_PX,
                  gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
                }}
              >
                {cells}
              </div>
            );
          })}
        </div>
      </div>
    </GridMotionContext.Provider>
  );
}
