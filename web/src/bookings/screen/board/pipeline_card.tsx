// A card on the board: draggable when owned and idle, opened by click, Enter or Space, with its
// own menu and a context menu.
import { useDraggable } from "@dnd-kit/core";
import { memo, type MouseEvent } from "react";
import type { Booking, Calendar } from "../../../lib";
import { joinClassNames, Spinner } from "../../../ui";
import { BookingCard } from "../parts/booking_card";
import { MoreIcon } from "../../../ui";
import { onCardKeyDown } from "../parts/list_keys";
import { CardMenuButton, hasBoardMenu, isOwnedBooking, type MoveMenuActions } from "./move_menu";

export interface PipelineCardProps extends MoveMenuActions {
  booking: Booking;
  calendarById: ReadonlyMap<string, Calendar>;
  moving: boolean;
  failed: boolean;
  /** A move is in flight somewhere on the board. */
  boardBusy: boolean;
  /** Cards of the column a drag started from fade back. */
  dimmed: boolean;
  onOpen: (booking: Booking) => void;
  onContextMenu: (booking: Booking, x: number, y: number) => void;
  /** True once for the click that ends a drag. */
  consumeDragClick: () => boolean;
}

export function PipelineCard({
  booking,
  calendarById,
  moving,
  failed,
  boardBusy,
  dimmed,
  onOpen,
  onContextMenu,
  consumeDragClick,
  onMove,
  onCancel,
}: PipelineCardProps) {
  const id = booking._id as string;
  const needsApproval = booking.status === "pending_studio_approval";
  const draggable = isOwnedBooking(booking) && !needsApproval && !moving && !boardBusy;
  const { attributes, listeners, setNodeRef, isDragging } = useDraggable({
    id,
    data: { booking },
    disabled: !draggable,
  });
  const withMenu = hasBoardMenu(booking);
  const open = () => {
    if (consumeDragClick()) return;
    onOpen(booking);
  };
  const contextMenu = (event: MouseEvent) => {
    if (!withMenu) return;
    event.preventDefault();
    onContextMenu(booking, event.clientX, event.clientY);
  };
  return (
    <div
      ref={setNodeRef}
      {...(draggable ? listeners : {})}
      {...attributes}
      role="button"
      tabIndex={0}
      aria-roledescription="booking card"
      data-testid="pipeline-card"
      data-booking-id={id}
      onClick={open}
      onKeyDown={(event) => onCardKeyDown(event, () => onOpen(booking))}
      onContextMenu={contextMenu}
      className={joinClassNames(
        "rounded-[12px] bg-nobra-card p-3 text-left shadow-sm ring-1 transition-[opacity,transform] outline-none select-none focus-visible:ring-2 focus-visible:ring-nobra-primary",
        failed
          ? "ring-2 ring-nobra-red"
          : needsApproval
            ? "ring-2 ring-nobra-yellow"
            : "ring-nobra-border hover:ring-nobra-gray-300",
        draggable ? "cursor-grab" : "cursor-pointer",
        moving && "pointer-events-none opacity-60",
        isDragging ? "scale-[0.98] opacity-35" : dimmed && "opacity-50",
      )}
    >
      <PipelineCardBody
        booking={booking}
        calendarById={calendarById}
        withMenu={withMenu}
        moving={moving}
        onMove={onMove}
        onCancel={onCancel}
      />
    </div>
  );
}

/**
 * The card's content. A drag redraws every draggable card on each pointer move (the drag state
 * reaches them through context); the content stays as it was unless its own props change.
 */
const PipelineCardBody = memo(function PipelineCardBody({
  booking,
  calendarById,
  withMenu,
  moving,
  onMove,
  onCancel,
}: MoveMenuActions & {
  booking: Booking;
  calendarById: ReadonlyMap<string, Calendar>;
  withMenu: boolean;
  moving: boolean;
}) {
  return (
    <BookingCard
      booking={booking}
      calendarById={calendarById}
      menu={
        withMenu ? (
          <CardMenuButton
            booking={booking}
            moving={moving}
            icon={<MoreIcon className="h-4 w-4" />}
            spinner={<Spinner />}
            onMove={onMove}
            onCancel={onCancel}
          />
        ) : null
      }
    />
  );
});
