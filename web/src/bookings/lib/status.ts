// Booking statuses folded into the pipeline's groups, their labels, the moves between columns
// and the text that confirms a cancel. The service sets statuses; the page asks for groups.
import { formatAmount } from "../../ui";
import { bookingAmountPaid, bookingMoneySummary, type BookingRecord } from "./money";

export type BookingGroup = "upcoming" | "in_progress" | "delivered" | "cancelled";
export type PipelineGroup = Exclude<BookingGroup, "cancelled">;
export type BookingGlyph =
  "clock" | "pencil" | "check" | "cross" | "bell" | "card" | "warning" | "eye" | "camera";

const STATUSES: Record<string, { group: BookingGroup; label: string }> = {
  pending: { group: "upcoming", label: "Pending" },
  pending_studio_approval: { group: "upcoming", label: "Needs your approval" },
  awaiting_payment: { group: "upcoming", label: "Awaiting payment" },
  awaiting_confirmation: { group: "upcoming", label: "Awaiting confirmation" },
  active: { group: "upcoming", label: "Confirmed" },
  overdue: { group: "upcoming", label: "Overdue" },
  in_selection: { group: "in_progress", label: "Awaiting selection" },
  ready_to_edit: { group: "in_progress", label: "Ready to edit" },
  edited: { group: "in_progress", label: "Edited" },
  shoot_done: { group: "in_progress", label: "Shoot done" },
  delivered: { group: "delivered", label: "Delivered" },
  completed: { group: "delivered", label: "Completed" },
  cancelled: { group: "cancelled", label: "Cancelled" },
  declined: { group: "cancelled", label: "Declined" },
};

export const BOOKING_GROUP_LABELS: Record<BookingGroup, string> = {
  upcoming: "Upcoming",
  in_progress: "In progress",
  delivered: "Delivered",
  cancelled: "Cancelled",
};

export const BOOKING_GROUP_RANK: Record<BookingGroup, number> = {
  upcoming: 0,
  in_progress: 1,
  delivered: 2,
  cancelled: -1,
};

export const BOOKING_GROUP_GLYPHS: Record<BookingGroup, BookingGlyph> = {
  upcoming: "clock",
  in_progress: "pencil",
  delivered: "check",
  cancelled: "cross",
};

export const PIPELINE_GROUPS: readonly PipelineGroup[] = ["upcoming", "in_progress", "delivered"];

export const BOOKING_GROUP_HINTS: Partial<Record<BookingGroup, string>> = {
  in_progress: "Shoot is done, sorting images or editing before delivery.",
};

export const STATUS_ICONS: Record<string, BookingGlyph> = {
  pending_studio_approval: "bell",
  awaiting_payment: "card",
  awaiting_confirmation: "clock",
  overdue: "warning",
  in_selection: "eye",
  ready_to_edit: "pencil",
  edited: "pencil",
  shoot_done: "camera",
  declined: "cross",
};

export const CANCELLED_BOOKING_NOTICE =
  "This booking was cancelled. Payment history is kept for your records. Restore the booking to give the client invoice and gallery access again.";

const known = (status: string | null | undefined) =>
  typeof status === "string" && Object.hasOwn(STATUSES, status) ? STATUSES[status] : null;

export function bookingStatusGroup(status: string | null | undefined): BookingGroup | null {
  return known(status)?.group ?? null;
}

export function bookingStatusLabel(
  status: string | null | undefined,
  depositOutstanding = false,
): string {
  if (status === "active" && depositOutstanding) return "Awaiting deposit";
  return known(status)?.label ?? String(status ?? "").replace(/_/g, " ");
}

export function isCancelledStatus(status: string | null | undefined): boolean {
  return status === "cancelled";
}

export function isDeliveredStatus(status: string | null | undefined): boolean {
  return bookingStatusGroup(status) === "delivered";
}

export function isCancellableStatus(status: string | null | undefined): boolean {
  return (
    typeof status === "string" &&
    status !== "" &&
    !["cancelled", "pending_studio_approval", "declined"].includes(status)
  );
}

/** Forward moves first, nearest first; then backward moves, nearest first. */
export function pipelineMoveTargets(status: string | null | undefined): PipelineGroup[] {
  const current = bookingStatusGroup(status);
  if (current === null || current === "cancelled") return [];
  const rank = BOOKING_GROUP_RANK[current];
  const others = PIPELINE_GROUPS.filter((group) => group !== current);
  const forward = others.filter((group) => BOOKING_GROUP_RANK[group] > rank);
  const backward = others.filter((group) => BOOKING_GROUP_RANK[group] < rank).reverse();
  return [...forward, ...backward];
}

const MOVE_LABELS: Record<string, string> = {
  "upcoming>in_progress": "Mark shoot as done",
  "upcoming>delivered": "Mark as delivered",
  "in_progress>delivered": "Mark as delivered",
  "delivered>in_progress": "Move back to In progress",
  "delivered>upcoming": "Move back to Upcoming",
  "in_progress>upcoming": "Move back to Upcoming",
};

export function pipelineMoveLabel(status: string | null | undefined, target: BookingGroup): string {
  const current = bookingStatusGroup(status);
  return MOVE_LABELS[`${current}>${target}`] ?? `Move to ${BOOKING_GROUP_LABELS[target]}`;
}

export function restoreLabel(group: BookingGroup): string {
  return `Restore to ${BOOKING_GROUP_LABELS[group]}`;
}

export interface SelectionStageHint {
  message: string;
  createGallery: boolean;
}

export function selectionStageHint(booking: BookingRecord): SelectionStageHint | null {
  if (booking.status !== "in_selection") return null;
  if (Array.isArray(booking.events) && booking.events.length > 0) {
    return { message: "Client is reviewing their gallery", createGallery: false };
  }
  return { message: "Add client files for review or delivery", createGallery: true };
}

export function hasMoneyOnBooking(booking: BookingRecord): boolean {
  return bookingAmountPaid(booking) > 0 || bookingMoneySummary(booking).total > 0;
}

export function cancelBookingMessage(booking: BookingRecord): string {
  const paid = bookingAmountPaid(booking);
  if (paid <= 0) {
    return "This booking will be marked as cancelled. You can restore it later from the Cancelled tab.";
  }
  const summary = bookingMoneySummary(booking);
  const collected =
    summary.total > 0 && summary.balanceDue <= 0
      ? `${formatAmount(paid)} was collected in full.`
      : `${formatAmount(paid)} was collected (${formatAmount(summary.balanceDue)} still outstanding).`;
  return [
    collected,
    "Cancelling does not refund the client \u2014 handle any refund outside Nobra.",
    "The client will lose access to the invoice link and gallery.",
    "You can restore this booking later from the Cancelled tab.",
  ].join(" ");
}
