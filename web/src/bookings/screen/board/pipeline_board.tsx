// The own bookings as three columns, Upcoming, In progress and Delivered. A card moves by
// dragging it onto another column or through its menus; the move shows at once and rolls back
// when the service refuses it.
import {
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  useSensor,
  useSensors,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { memo, useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { Booking, Calendar } from "../../../lib";
import { ConfirmDialog } from "../../../ui";
import { cancelBookingMessage, PIPELINE_GROUPS, type PipelineGroup } from "../../lib";
import { useCalendars } from "../../hooks";
import { BookingCard } from "../parts/booking_card";
import { openBooking } from "../parts/open_booking";
import { useCancelBooking } from "../parts/use_cancel_booking";
import { boardGroupOf, type BoardColumns } from "./board_columns";
import { BoardContextMenu } from "./move_menu";
import { PipelineCard } from "./pipeline_card";
import { PipelineColumn } from "./pipeline_column";
import { setPipelineDragging } from "./pipeline_dragging";
import { usePipelineColumns } from "./use_pipeline_columns";

export const DRAG_THRESHOLD_PX = 8;

export interface PipelineBoardProps {
  onSelectBooking: (booking: Booking) => void;
  refreshToken: number;
  onBookingsChanged: () => void;
  searchQuery: string;
  onNewBooking?: () => void;
}

interface DragState {
  booking: Booking;
  source: PipelineGroup;
  width: number;
  over: PipelineGroup | null;
}

const isPipelineGroup = (value: unknown): value is PipelineGroup =>
  PIPELINE_GROUPS.includes(value as PipelineGroup);

function BoardPlaceholder() {
  return (
    <div
      className="grid h-full gap-3 lg:grid-cols-3"
      aria-busy="true"
      data-testid="pipeline-loading"
    >
      {PIPELINE_GROUPS.map((group) => (
        <div
          key={group}
          className="flex animate-pulse flex-col gap-2 rounded-[16px] bg-nobra-surface-2 p-3"
        >
          <div className="h-4 w-24 rounded bg-nobra-overlay" />
          {[0, 1, 2].map((i) => (
            <div key={i} className="h-24 rounded-[12px] bg-nobra-overlay" />
          ))}
        </div>
      ))}
    </div>
  );
}

/** Drawn again only when its own props change, not on every keystroke of the screen's search. */
export const PipelineBoard = memo(function PipelineBoard({
  onSelectBooking,
  refreshToken,
  onBookingsChanged,
  searchQuery,
  onNewBooking,
}: PipelineBoardProps) {
  const { columns, loading, movingId, failedId, moveBooking, takeOut, putBack } =
    usePipelineColumns(refreshToken, searchQuery, onBookingsChanged);
  const { calendars } = useCalendars();
  const calendarById = useMemo(
    () => new Map<string, Calendar>(calendars.map((calendar) => [calendar.id, calendar])),
    [calendars],
  );
  const [drag, setDrag] = useState<DragState | null>(null);
  const [contextMenu, setContextMenu] = useState<{ booking: Booking; x: number; y: number } | null>(
    null,
  );
  const justDragged = useRef(false);
  const cancel = useCancelBooking<BoardColumns>({
    beforeCancel: takeOut,
    onError: putBack,
    onCancelled: () => onBookingsChanged(),
  });

  const sensors = useSensors(
    useSensor(PointerSensor, { activationConstraint: { distance: DRAG_THRESHOLD_PX } }),
  );
  useEffect(() => () => setPipelineDragging(false), []);

  const onDragStart = useCallback((event: DragStartEvent) => {
    const booking = event.active.data.current?.booking as Booking | undefined;
    if (!booking) return;
    justDragged.current = true;
    setContextMenu(null);
    setPipelineDragging(true);
    const source = boardGroupOf(booking);
    setDrag({
      booking,
      source: isPipelineGroup(source) ? source : "upcoming",
      width: event.active.rect.current.initial?.width ?? 280,
      over: isPipelineGroup(source) ? source : null,
    });
  }, []);

  const onDragOver = useCallback((event: DragOverEvent) => {
    const over = event.over?.id;
    setDrag((was) => (was ? { ...was, over: isPipelineGroup(over) ? over : null } : was));
  }, []);

  const endDrag = useCallback(
    (event: DragEndEvent | null) => {
      setPipelineDragging(false);
      const state = drag;
      setDrag(null);
      const target = event?.over?.id;
      if (state && isPipelineGroup(target) && target !== state.source) {
        void moveBooking(state.booking, target);
      }
    },
    [drag, moveBooking],
  );

  const consumeDragClick = useCallback(() => {
    const was = justDragged.current;
    justDragged.current = false;
    return was;
  }, []);

  const open = useCallback(
    (booking: Booking) => {
      void openBooking(booking._id as string, onSelectBooking, (hadCached) => {
        if (!hadCached) onSelectBooking(booking);
      });
    },
    [onSelectBooking],
  );

  const moveTo = useCallback(
    (booking: Booking, target: PipelineGroup) => void moveBooking(booking, target),
    [moveBooking],
  );

  const openContextMenu = useCallback(
    (booking: Booking, x: number, y: number) => setContextMenu({ booking, x, y }),
    [],
  );

  if (loading) return <BoardPlaceholder />;

  const hoveredOther = drag && drag.over && drag.over !== drag.source ? drag.over : null;
  const countOf = (group: PipelineGroup) =>
    columns[group].length +
    (hoveredOther === group ? 1 : 0) -
    (hoveredOther && drag?.source === group ? 1 : 0);

  return (
    <div
      className="h-full select-none"
      onPointerDownCapture={() => {
        justDragged.current = false;
      }}
      data-testid="pipeline-board"
    >
      <DndContext
        sensors={sensors}
        collisionDetection={pointerWithin}
        onDragStart={onDragStart}
        onDragOver={onDragOver}
        onDragEnd={endDrag}
        onDragCancel={() => endDrag(null)}
        autoScroll={false}
      >
        <div className="grid h-full gap-3 lg:grid-cols-3">
          {PIPELINE_GROUPS.map((group) => (
            <PipelineColumn
              key={group}
              group={group}
              bookings={columns[group]}
              count={countOf(group)}
              hovered={hoveredOther === group}
              dropTarget={hoveredOther === group}
              searching={searchQuery !== ""}
              onNewBooking={onNewBooking}
              renderCard={(booking) => (
                <PipelineCard
                  booking={booking}
                  calendarById={calendarById}
                  moving={movingId === booking._id}
                  failed={failedId === booking._id}
                  boardBusy={movingId !== null}
                  dimmed={
                    drag !== null && drag.source === group && drag.booking._id !== booking._id
                  }
                  onOpen={open}
                  onContextMenu={openContextMenu}
                  consumeDragClick={consumeDragClick}
                  onMove={moveTo}
                  onCancel={cancel.setTarget}
                />
              )}
            />
          ))}
        </div>
        <DragOverlay dropAnimation={null}>
          {drag ? (
            <div
              className="pointer-events-none rounded-[12px] bg-nobra-card p-3 shadow-2xl ring-1 ring-nobra-border"
              style={{ width: drag.width, transform: "scale(1.03) rotate(1.25deg)", opacity: 0.96 }}
              data-testid="pipeline-drag-copy"
            >
              <BookingCard booking={drag.booking} calendarById={calendarById} />
            </div>
          ) : null}
        </DragOverlay>
      </DndContext>
      {contextMenu ? (
        <BoardContextMenu
          booking={contextMenu.booking}
          x={contextMenu.x}
          y={contextMenu.y}
          onClose={() => setContextMenu(null)}
          onMove={(b, target) => void moveBooking(b, target)}
          onCancel={cancel.setTarget}
        />
      ) : null}
      <ConfirmDialog
        open={cancel.target !== null}
        title="Cancel booking?"
        description={cancel.target ? cancelBookingMessage(cancel.target) : null}
        confirmLabel="Cancel booking"
        confirmVariant="destructive"
        confirming={cancel.cancelling}
        cancelLabel="Keep"
        widthClass="w-[360px]"
        onClose={cancel.close}
        onConfirm={cancel.handleCancel}
      />
    </div>
  );
});
