// One column of the board: its header and count, and its cards in a virtualised scrolling list.
import { useDroppable } from "@dnd-kit/core";
import { useVirtualizer } from "@tanstack/react-virtual";
import { useRef, type ReactNode } from "react";
import type { Booking } from "../../../lib";
import { Button, joinClassNames, PlusIcon } from "../../../ui";
import { BOOKING_GROUP_HINTS, BOOKING_GROUP_LABELS, type PipelineGroup } from "../../lib";
import { CalendarIcon, GiftIcon, ImageIcon, InfoIcon } from "../../../ui";

const EMPTY_GLYPHS: Record<PipelineGroup, ReactNode> = {
  upcoming: <CalendarIcon className="h-6 w-6" />,
  in_progress: <ImageIcon className="h-6 w-6" />,
  delivered: <GiftIcon className="h-6 w-6" />,
};

const CARD_ESTIMATE_PX = 132;
const CARD_GAP_PX = 8;

export interface PipelineColumnProps {
  group: PipelineGroup;
  bookings: Booking[];
  /** The count badge's figure (one more or less while a drag hovers another column). */
  count: number;
  hovered: boolean;
  /** A drag from another column is over this one. */
  dropTarget: boolean;
  searching: boolean;
  onNewBooking?: () => void;
  renderCard: (booking: Booking) => ReactNode;
}

export function PipelineColumn({
  group,
  bookings,
  count,
  hovered,
  dropTarget,
  searching,
  onNewBooking,
  renderCard,
}: PipelineColumnProps) {
  const { setNodeRef } = useDroppable({ id: group });
  const scroller = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: bookings.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => CARD_ESTIMATE_PX + CARD_GAP_PX,
    getItemKey: (index) => bookings[index]._id as string,
    overscan: 6,
    initialRect: { width: 320, height: 900 },
  });
  const hint = BOOKING_GROUP_HINTS[group];
  return (
    <section
      ref={setNodeRef}
      aria-label={BOOKING_GROUP_LABELS[group]}
      data-testid={`pipeline-column-${group}`}
      className={joinClassNames(
        "flex min-h-[260px] min-w-0 flex-1 flex-col rounded-[16px] bg-nobra-surface-2 ring-1 ring-nobra-border transition-colors lg:min-h-0",
        dropTarget && "bg-nobra-primary-soft ring-nobra-primary",
      )}
    >
      <header className="flex items-center gap-2 px-4 pt-3.5 pb-2.5">
        <h2 className="text-[13px] font-semibold text-nobra-fg">{BOOKING_GROUP_LABELS[group]}</h2>
        {hint ? (
          <span
            role="img"
            aria-label={hint}
            title={hint}
            className="text-nobra-gray-400 hover:text-nobra-fg"
          >
            <InfoIcon className="h-3.5 w-3.5" />
          </span>
        ) : null}
        <span
          data-testid={`pipeline-count-${group}`}
          className={joinClassNames(
            "ml-auto min-w-6 rounded-full px-2 py-0.5 text-center text-[11px] font-semibold",
            dropTarget ? "bg-nobra-primary text-white" : "bg-nobra-overlay text-nobra-gray-400",
          )}
        >
          {count}
        </span>
      </header>
      <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-3 pb-3">
        {bookings.length === 0 ? (
          <div
            className={joinClassNames(
              "flex h-full min-h-[180px] flex-col items-center justify-center gap-2 rounded-[12px] text-center",
              hovered && "border-2 border-dashed border-nobra-primary",
            )}
          >
            {hovered ? (
              <span className="text-[12px] font-semibold text-nobra-primary">Drop here</span>
            ) : (
              <>
                <span className="flex h-12 w-12 items-center justify-center rounded-[14px] bg-nobra-overlay text-nobra-gray-400">
                  {EMPTY_GLYPHS[group]}
                </span>
                <span className="text-[12px] text-nobra-gray-400">
                  {searching ? "No matches" : "No bookings"}
                </span>
                {group === "upcoming" && !searching && onNewBooking ? (
                  <Button size="sm" variant="secondary" onClick={onNewBooking}>
                    <PlusIcon />
                    New booking
                  </Button>
                ) : null}
              </>
            )}
          </div>
        ) : (
          <>
            <div className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
              {virtualizer.getVirtualItems().map((item) => (
                <div
                  key={item.key}
                  ref={virtualizer.measureElement}
                  data-index={item.index}
                  className="absolute top-0 left-0 w-full"
                  style={{ transform: `translateY(${item.start}px)`, paddingBottom: CARD_GAP_PX }}
                >
                  {renderCard(bookings[item.index])}
                </div>
              ))}
            </div>
            {hovered ? (
              <div className="h-16 rounded-[12px] border-2 border-dashed border-nobra-primary" />
            ) : null}
          </>
        )}
      </div>
    </section>
  );
}
