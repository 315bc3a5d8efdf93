// A long list that renders only the rows in view, in its own scrolling box.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useRef, type KeyboardEvent, type ReactNode } from "react";

export function VirtualList<T>({
  items,
  itemKey,
  estimatePx,
  renderItem,
  onKeyDown,
  testId,
}: {
  items: T[];
  itemKey: (item: T) => string;
  estimatePx: number;
  renderItem: (item: T) => ReactNode;
  onKeyDown?: (event: KeyboardEvent<HTMLElement>) => void;
  testId?: string;
}) {
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => estimatePx,
    getItemKey: (index) => itemKey(items[index]),
    overscan: 8,
    initialRect: { width: 800, height: 900 },
  });
  return (
    <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto">
      <ul
        className="relative w-full"
        style={{ height: virtualizer.getTotalSize() }}
        onKeyDown={onKeyDown}
        data-testid={testId}
      >
        {virtualizer.getVirtualItems().map((row) => (
          <li
            key={row.key}
            ref={virtualizer.measureElement}
            data-index={row.index}
            className="absolute top-0 left-0 w-full"
            style={{ transform: `translateY(${row.start}px)` }}
          >
            {renderItem(items[row.index])}
          </li>
        ))}
      </ul>
    </div>
  );
}
