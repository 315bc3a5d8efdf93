// The gallery's tiles in rows that fill the width; only the rows near the visible part are in
// the page, so a gallery of thousands of files stays light.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useLayoutEffect, useRef, useState, type ReactNode } from "react";

const MIN_TILE_PX = 168;
const GAP_PX = 10;
const OVERSCAN_ROWS = 3;

export interface GalleryGridProps<T> {
  items: readonly T[];
  keyOf: (item: T) => string;
  renderTile: (item: T, index: number) => ReactNode;
  /** A first tile before the items (adding files). */
  leadingTile?: ReactNode;
}

function useWidth(element: HTMLElement | null): number {
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    if (!element) return;
    setWidth(element.clientWidth);
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return width;
}

export function GalleryGrid<T>({ items, keyOf, renderTile, leadingTile }: GalleryGridProps<T>) {
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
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
  });
  useLayoutEffect(() => {
    virtualizer.measure();
  }, [tileSize, virtualizer]);

  return (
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
              cells.push(<div key="leading">{leadingTile}</div>);
              continue;
            }
            const item = items[slot - lead];
            cells.push(<div key={keyOf(item)}>{renderTile(item, slot - lead)}</div>);
          }
          return (
            <div
              key={row.key}
              className="absolute left-0 grid w-full"
              style={{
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
  );
}
