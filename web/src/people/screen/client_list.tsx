// The Clients tab's list: only the rows in view are drawn, so thousands of clients scroll
// smoothly.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useRef } from "react";
import type { Client } from "../../lib";
import { ClientRow } from "../components/client_row";

const ROW_HEIGHT = 60;

export interface ClientListProps {
  clients: Client[];
  onOpen: (client: Client) => void;
}

export function ClientList({ clients, onOpen }: ClientListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: clients.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 8,
    getItemKey: (index) => clients[index]._id ?? index,
  });
  return (
    <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-4" data-testid="client-list">
      <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => {
          const client = clients[item.index];
          return (
            <div
              key={item.key}
              className="absolute inset-x-0"
              style={{ top: item.start, height: ROW_HEIGHT }}
            >
              <ClientRow client={client} onClick={() => onOpen(client)} />
            </div>
          );
        })}
      </div>
    </div>
  );
}
