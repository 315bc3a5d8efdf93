// The move and cancel items of a pipeline card, shown by the card's menu and its context menu.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { bookingTitle, isSharedRecord, type Booking } from "../../../lib";
import { joinClassNames } from "../../../ui";
import {
  isCancellableStatus,
  pipelineMoveLabel,
  pipelineMoveTargets,
  type PipelineGroup,
} from "../../lib";

export const MENU_WIDTH = 200;
const MENU_HEIGHT = 220;
const MENU_MARGIN = 8;

/** Owned: not shared and not marked as someone else's. */
export function isOwnedBooking(booking: Booking): boolean {
  return booking.access?.is_owner !== false && !isSharedRecord(booking);
}

export function moveItemsOf(booking: Booking): PipelineGroup[] {
  if (!isOwnedBooking(booking) || booking.status === "pending_studio_approval") return [];
  return pipelineMoveTargets(booking.status);
}

export function canCancelFromBoard(booking: Booking): boolean {
  return isOwnedBooking(booking) && isCancellableStatus(booking.status);
}

export function hasBoardMenu(booking: Booking): boolean {
  return moveItemsOf(booking).length > 0 || canCancelFromBoard(booking);
}

export interface MoveMenuActions {
  onMove: (booking: Booking, target: PipelineGroup) => void;
  onCancel: (booking: Booking) => void;
}

export function PipelineMoveMenu({
  booking,
  onMove,
  onCancel,
  onChosen,
}: MoveMenuActions & { booking: Booking; onChosen: () => void }) {
  const targets = moveItemsOf(booking);
  const item =
    "flex w-full items-center rounded-[8px] px-2.5 py-1.5 text-left text-[12px] hover:bg-nobra-overlay-hover";
  return (
    <div role="menu" className="flex flex-col p-1">
      {targets.map((target) => (
        <button
          key={target}
          type="button"
          role="menuitem"
          className={item}
          onClick={() => {
            onChosen();
            onMove(booking, target);
          }}
        >
          {pipelineMoveLabel(booking.status, target)}
        </button>
      ))}
      {canCancelFromBoard(booking) ? (
        <>
          {targets.length > 0 ? <div className="my-1 h-px bg-nobra-border" /> : null}
          <button
            type="button"
            role="menuitem"
            className={joinClassNames(item, "text-nobra-red")}
            onClick={() => {
              onChosen();
              onCancel(booking);
            }}
          >
            Cancel booking
          </button>
        </>
      ) : null}
    </div>
  );
}

const panel =
  "fixed z-[60] rounded-[12px] bg-nobra-card shadow-xl ring-1 ring-nobra-border text-nobra-fg";

/** The board's right-click menu at the pointer, kept inside the window. */
export function BoardContextMenu({
  booking,
  x,
  y,
  onClose,
  ...actions
}: MoveMenuActions & { booking: Booking; x: number; y: number; onClose: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const outside = (event: PointerEvent) => {
      if (!ref.current?.contains(event.target as Node)) onClose();
    };
    const escape = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("pointerdown", outside, true);
    window.addEventListener("keydown", escape, true);
    window.addEventListener("scroll", onClose, true);
    return () => {
      window.removeEventListener("pointerdown", outside, true);
      window.removeEventListener("keydown", escape, true);
      window.removeEventListener("scroll", onClose, true);
    };
  }, [onClose]);
  const left = Math.min(x, window.innerWidth - MENU_WIDTH - MENU_MARGIN);
  const top = Math.min(y, window.innerHeight - MENU_HEIGHT - MENU_MARGIN);
  return createPortal(
    <div
      ref={ref}
      className={panel}
      style={{ left, top, width: MENU_WIDTH }}
      data-testid="board-context-menu"
    >
      <div className="truncate px-3.5 pt-2.5 pb-1 text-[11px] font-semibold text-nobra-gray-400">
        {bookingTitle(booking)}
      </div>
      <PipelineMoveMenu booking={booking} onChosen={onClose} {...actions} />
    </div>,
    document.body,
  );
}

/** The card's own three-dot menu, opened under its button. */
export function CardMenuButton({
  booking,
  moving,
  icon,
  spinner,
  ...actions
}: MoveMenuActions & { booking: Booking; moving: boolean; icon: ReactNode; spinner: ReactNode }) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const [place, setPlace] = useState({ left: 0, top: 0 });
  useLayoutEffect(() => {
    if (!open || !button.current) return;
    const rect = button.current.getBoundingClientRect();
    setPlace({
      left: Math.max(
        MENU_MARGIN,
        Math.min(rect.right - MENU_WIDTH, window.innerWidth - MENU_WIDTH - MENU_MARGIN),
      ),
      top: rect.bottom + 4,
    });
  }, [open]);
  return (
    <span data-card-menu onPointerDown={(event) => event.stopPropagation()}>
      <button
        ref={button}
        type="button"
        aria-label="Booking actions"
        aria-haspopup="menu"
        aria-expanded={open}
        className="flex h-6 w-6 items-center justify-center rounded-[6px] text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg"
        onClick={(event) => {
          event.stopPropagation();
          setOpen((was) => !was);
        }}
      >
        {moving ? spinner : icon}
      </button>
      {open
        ? createPortal(
            <>
              <div
                className="fixed inset-0 z-[59]"
                onPointerDown={(event) => event.stopPropagation()}
                onClick={() => setOpen(false)}
              />
              <div
                className={panel}
                style={{ ...place, width: MENU_WIDTH }}
                onClick={(event) => event.stopPropagation()}
              >
                <PipelineMoveMenu booking={booking} onChosen={() => setOpen(false)} {...actions} />
              </div>
            </>,
            document.body,
          )
        : null}
    </span>
  );
}
