// The summary of one entry, opened beside its chip (or top right when restored after a visit
// elsewhere). Escape or a click outside closes it.
import { useEffect, useRef } from "react";
import { Avatar, Button, CalendarIcon, formatMoney, formatTime12h } from "../../ui";
import { NEUTRAL_COLOUR, type TimesheetCalendar } from "../lib/calendars";
import type { TimesheetEntry } from "../lib/entries";
import {
  POPOVER_WIDTH,
  balanceDue,
  invoiceLabel,
  statusText,
  summaryDate,
  type PopoverPosition,
} from "../lib/popover";
import type { TimesheetMember } from "../lib/studios";
import { isAllDay } from "./timesheet_booking_chip";

const HIDDEN_FIGURE = "••••••";

export interface TimesheetBookingPopoverProps {
  entry: TimesheetEntry;
  calendar: TimesheetCalendar | undefined;
  members: TimesheetMember[];
  position: PopoverPosition;
  /** The studio's currency; without one the figures are left out. */
  currencyCode: string | null;
  figuresHidden: boolean;
  onClose: () => void;
  onOpenBookingDetail?: (bookingId: string) => void;
}

function timeText(entry: TimesheetEntry): string {
  if (isAllDay(entry)) return "All day";
  const start = formatTime12h(entry.startTime);
  const end = formatTime12h(entry.endTime);
  return end ? `${start} – ${end}` : (start ?? "");
}

export function TimesheetBookingPopover(props: TimesheetBookingPopoverProps) {
  const { entry, calendar, onClose } = props;
  const panel = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const key = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    const press = (event: PointerEvent) => {
      if (!panel.current?.contains(event.target as Node)) onClose();
    };
    window.addEventListener("keydown", key);
    // Wait for the press that opened the summary to finish before listening for outside ones.
    const timer = window.setTimeout(() => window.addEventListener("pointerdown", press), 0);
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener("keydown", key);
      window.removeEventListener("pointerdown", press);
    };
  }, [onClose]);

  const colour = calendar?.color ?? NEUTRAL_COLOUR;
  const canOpen = props.onOpenBookingDetail !== undefined && entry.canOpen !== false;
  const open = () => props.onOpenBookingDetail?.(entry.bookingId);
  const people = entry.memberIds
    .map((id) => props.members.find((m) => m.id === id))
    .filter((m): m is TimesheetMember => m !== undefined);

  return (
    <div
      ref={panel}
      role="dialog"
      aria-label={entry.title}
      className="fixed z-40 flex flex-col gap-3 rounded-xl bg-nobra-card p-4 shadow-xl ring-1 ring-nobra-border"
      style={{ width: POPOVER_WIDTH, ...props.position }}
    >
      <div className="flex items-start gap-3">
        <span
          className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg"
          style={{ background: colour.soft, color: colour.solid }}
        >
          <CalendarIcon />
        </span>
        <div className="min-w-0 flex-1">
          <p className="text-[15px] font-semibold">{entry.title}</p>
          {calendar && (
            <p className="text-[12px]" style={{ color: colour.ink }}>
              {calendar.name}
              {calendar.isDefault && " · your default studio calendar"}
            </p>
          )}
        </div>
        {canOpen && (
          <Button variant="ghost" size="sm" onClick={open}>
            Edit
          </Button>
        )}
      </div>
      <div className="flex flex-col gap-1 text-[13px]">
        <p>{`${summaryDate(entry.dayKey)} · ${timeText(entry)}`}</p>
        {entry.location && <p className="text-nobra-gray-400">{entry.location}</p>}
        {entry.clientName && <p>{`Client · ${entry.clientName}`}</p>}
        {entry.status && <p className="text-nobra-gray-400">{statusText(entry.status)}</p>}
      </div>
      {(people.length > 0 || entry.createdByName) && (
        <div className="flex flex-col gap-1.5">
          <p className="text-[11px] font-semibold text-nobra-gray-400">People</p>
          {people.map((p) => (
            <span key={p.id} className="flex items-center gap-2 text-[13px]">
              <Avatar name={p.name} src={p.avatarUrl} className="h-5 w-5 text-[9px]" />
              {p.name}
            </span>
          ))}
          {entry.createdByName && (
            <p className="text-[12px] text-nobra-gray-400">{`Created by ${entry.createdByName}`}</p>
          )}
        </div>
      )}
      <MoneyBox entry={entry} currencyCode={props.currencyCode} hidden={props.figuresHidden} />
      {canOpen && (
        <Button fullWidth onClick={open}>
          View
        </Button>
      )}
    </div>
  );
}

function MoneyBox({
  entry,
  currencyCode,
  hidden,
}: {
  entry: TimesheetEntry;
  currencyCode: string | null;
  hidden: boolean;
}) {
  const total = entry.totalAmount ?? 0;
  // Without the studio's currency, an amount would be written in the wrong one.
  if (!(total > 0) || !currencyCode) return null;
  const money = (amount: number) => (hidden ? HIDDEN_FIGURE : formatMoney(amount, currencyCode));
  const due = balanceDue(entry.totalAmount, entry.amountPaid);
  const invoice = invoiceLabel(entry.invoiceNumber);
  return (
    <div
      className="flex items-start justify-between gap-3 rounded-lg bg-nobra-surface-2 p-3 text-[13px]"
      aria-label="Invoice"
    >
      <div>
        {invoice && <p className="text-[11px] text-nobra-gray-400">{invoice}</p>}
        <p className="font-semibold tabular-nums">{money(total)}</p>
      </div>
      <div className="text-right">
        <p className="text-[12px]">
          {entry.paymentStatus ? entry.paymentStatus.replace(/_/g, " ") : "Not invoiced"}
        </p>
        {due > 0 && (
          <p className="text-[12px] text-nobra-gray-400 tabular-nums">{`${money(due)} due`}</p>
        )}
      </div>
    </div>
  );
}
