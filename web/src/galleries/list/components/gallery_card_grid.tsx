// The gallery cards in rows that fill the width, of which only the rows near the visible part
// of the frame's scrolling area are in the page: a studio with thousands of galleries opens and
// filters as quickly as one with a few.
import { measureElement, useVirtualizer } from "@tanstack/react-virtual";
import {
  Fragment,
  startTransition,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { measureListDraw } from "../lib/list_draws";

const MIN_CARD_PX = 220;
const GAP_PX = 16;
// The card's text block under its 4:3 cover.
const CARD_TEXT_PX = 72;
// Rows kept beyond the visible ones once the list has settled; a list of a few dozen galleries
// is then in the page whole.
const OVERSCAN_ROWS = 10;
// A list just opened or narrowed by a keystroke draws only the rows in view: the rest follow
// once the list has stayed the same this long, so typing never waits for cards out of sight.
const SETTLE_MS = 150;

export interface GalleryCardGridProps<T> {
  items: readonly T[];
  renderCard: (item: T) => ReactNode;
}

function scrollingAncestor(element: HTMLElement): HTMLElement | null {
  for (let node = element.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === "auto" || overflowY === "scroll") return node;
  }
  return null;
}

interface Layout {
  scroller: HTMLElement | null;
  width: number;
  /** The grid's top inside the scrolling content. */
  offset: number;
}

// The grid's last measured width and top. The list mounts again each time the area is opened;
// starting from them draws the rows in their real columns at once, instead of one column that
// the first measure then redraws (a second render, commit and layout of every card).
let lastMeasured = { width: 0, offset: 0 };

function useGridLayout(grid: HTMLDivElement | null): Layout {
  const [layout, setLayout] = useState<Layout>(() => ({ scroller: null, ...lastMeasured }));
  useLayoutEffect(() => {
    if (!grid) return;
    const scroller = scrollingAncestor(grid);
    const read = () => {
      const top = scroller
        ? grid.getBoundingClientRect().top -
          scroller.getBoundingClientRect().top +
          scroller.scrollTop
        : 0;
      lastMeasured = { width: grid.clientWidth, offset: top };
      setLayout((now) =>
        now.scroller === scroller && now.width === grid.clientWidth && now.offset === top
          ? now
          : { scroller, width: grid.clientWidth, offset: top },
      );
    };
    read();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(read);
    observer.observe(grid);
    if (scroller) observer.observe(scroller);
    return () => observer.disconnect();
  }, [grid]);
  return layout;
}

/** Whether `items` have been shown unchanged for a while, so the rows out of sight may follow. */
function useSettled(items: readonly unknown[]): boolean {
  const [settled, setSettled] = useState<readonly unknown[] | null>(null);
  useEffect(() => {
    const timer = setTimeout(() => startTransition(() => setSettled(items)), SETTLE_MS);
    return () => clearTimeout(timer);
  }, [items]);
  return settled === items;
}

export function GalleryCardGrid<T>({ items, renderCard }: GalleryCardGridProps<T>) {
  const drawStart = performance.now();
  const [grid, setGrid] = useState<HTMLDivElement | null>(null);
  const { scroller, width, offset } = useGridLayout(grid);
  const columns = Math.max(1, Math.floor((width + GAP_PX) / (MIN_CARD_PX + GAP_PX)));
  const cardWidth = width > 0 ? (width - GAP_PX * (columns - 1)) / columns : MIN_CARD_PX;
  const rowHeight = Math.round((cardWidth * 3) / 4 + CARD_TEXT_PX);
  const rows = Math.ceil(items.length / columns);
  const settled = useSettled(items);

  const virtualizer = useVirtualizer({
    count: rows,
    getScrollElement: () => scroller,
    estimateSize: () => rowHeight + GAP_PX,
    overscan: settled ? OVERSCAN_ROWS : 0,
    // A row that is not laid out (its page hidden) measures 0: it keeps its estimate instead of
    // letting the rows after it slide up into its place.
    measureElement: (element, entry, instance) =>
      measureElement(element, entry, instance) || rowHeight + GAP_PX,
    scrollMargin: offset,
    // Before the frame's scrolling area is measured: a window's worth of rows.
    initialRect: { width: 1200, height: 900 },
  });
  // After every draw: how long it took and how many cards were drawn and built again.
  useLayoutEffect(() => measureListDraw(drawStart));
  const measured = useRef(rowHeight);
  useLayoutEffect(() => {
    if (measured.current === rowHeight) return;
    measured.current = rowHeight;
    virtualizer.measure();
  }, [rowHeight, virtualizer]);

  return (
    <div
      ref={setGrid}
      className="relative w-full"
      style={{ height: virtualizer.getTotalSize() - GAP_PX }}
      data-testid="gallery-grid"
    >
      {virtualizer.getVirtualItems().map((row) => (
        <div
          key={row.key}
          data-index={row.index}
          ref={virtualizer.measureElement}
          className="absolute left-0 grid w-full"
          style={{
            top: row.start - offset,
            gap: GAP_PX,
            paddingBottom: GAP_PX,
            gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
          }}
        >
          {/* Cards keep their place: a keystroke that brings other galleries to the top
              rewrites the cards in view instead of building their elements again. */}
          {items.slice(row.index * columns, row.index * columns + columns).map((item, column) => (
            <Fragment key={column}>{renderCard(item)}</Fragment>
          ))}
        </div>
      ))}
    </div>
  );
}
