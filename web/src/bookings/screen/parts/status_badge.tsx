// The small coloured badge of a booking's group or status.
import { joinClassNames } from "../../../ui";
import {
  BOOKING_GROUP_GLYPHS,
  BOOKING_GROUP_LABELS,
  bookingStatusGroup,
  bookingStatusLabel,
  STATUS_ICONS,
  type BookingGroup,
} from "../../lib";
import { StatusGlyph } from "./glyphs";

const GROUP_TEXT: Record<BookingGroup, string> = {
  upcoming: "text-nobra-yellow",
  in_progress: "text-nobra-primary",
  delivered: "text-nobra-green",
  cancelled: "text-nobra-gray-400",
};

export interface BookingStatusBadgeProps {
  group?: BookingGroup | null;
  status?: string | null;
  className?: string;
  preferStatusLabel?: boolean;
  depositOutstanding?: boolean;
}

export function BookingStatusBadge({
  group: givenGroup,
  status,
  className,
  preferStatusLabel = false,
  depositOutstanding = false,
}: BookingStatusBadgeProps) {
  const group = givenGroup ?? bookingStatusGroup(status);
  if (!group) {
    if (!status) return null;
    return (
      <span className={joinClassNames("text-[11px] font-semibold text-nobra-gray-400", className)}>
        {bookingStatusLabel(status, depositOutstanding)}
      </span>
    );
  }
  const useStatus = preferStatusLabel && !!status && group !== "cancelled";
  const iconStatus = status === "active" && depositOutstanding ? "awaiting_payment" : status;
  const glyph =
    (useStatus && iconStatus ? STATUS_ICONS[iconStatus] : undefined) ?? BOOKING_GROUP_GLYPHS[group];
  const label = useStatus
    ? bookingStatusLabel(status, depositOutstanding)
    : BOOKING_GROUP_LABELS[group];
  return (
    <span
      className={joinClassNames(
        "inline-flex shrink-0 items-center gap-1 text-[11px] font-semibold",
        GROUP_TEXT[group],
        className,
      )}
      data-testid="booking-status-badge"
    >
      <StatusGlyph glyph={glyph} className="h-3 w-3" />
      {label}
    </span>
  );
}
