// The Clients tab's list: only the rows in view are drawn, so thousands of clients scroll
// smoothly.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useLayoutEffect, useRef } from "react";
import type { Client } from "../../lib";
import { ClientRow, takeClientRowDraws } from "../components/client_row";

const ROW_HEIGHT = 60;
/** The page's own work for one draw of the list (rows included), for the benchmark. */
export const CLIENT_LIST_DRAWN_MEASURE = "client list drawn";

export interface ClientListProps {
  clients: Client[];
  /** Kept the same between draws, so rows already in the page are not drawn again. */
  onOpen: (client: Client) => void;
}

export function ClientList({ clients, onOpen }: ClientListProps) {
  const drawStart = performance.now();
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: clients.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 8,
    getItemKey: (index) => clients[index]._id ?? index,
  });
  // After every draw: how long it took and how many rows were drawn again.
  useLayoutEffect(() => {
    performance.clearMeasures(CLIENT_LIST_DRAWN_MEASURE);
    performance.measure(CLIENT_LIST_DRAWN_MEASURE, {
      start: drawStart,
      detail: { rows: takeClientRowDraws() },
    });
  });
  return (
    <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-4" data-testid="client-list">
      <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => (
          <div
            key={item.key}
            className="absolute inset-x-0"
            style={{ top: item.start, height: ROW_HEIGHT }}
          >
            <ClientRow client={clients[item.index]} onOpen={onOpen} />
          </div>
        ))}
      </div>
    </div>
  );
}
