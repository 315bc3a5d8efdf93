// The full-height pane of one booking: who and when, then the sections that fit the viewer and
// the booking's state.
import { useEffect, useId, useState } from "react";
import {
  bookingChannel,
  bookingClientAvatarUrl,
  bookingClientId,
  bookingClientName,
  bookingContactLine,
  bookingTitle,
  type Booking,
} from "../../../lib";
import { Avatar, ChevronLeftIcon, ClockIcon, IconButton } from "../../../ui";
import {
  areSessionDetailsEditable,
  bookingMoneySummary,
  bookingStatusGroup,
  bookingWhenSummary,
  hasMoneyOnBooking,
  isCancelledStatus,
  isDeliveredStatus,
  isDepositOutstanding,
  isPastDate,
  isPricingEditable,
} from "../../lib";
import { BookingPhotobooksSection } from "../../albums";
import { BookingEditActions, EditBookingDialog } from "../../edit";
import { BookingExpensesSection } from "../../expenses";
import { BookingApprovalSection, BookingExtrasSection, InvoiceCard } from "../../invoice/lazy";
import { BookingChannelGlyph } from "../parts/channel_glyph";
import { CalendarIcon, PinIcon } from "../../../ui";
import { BookingStatusBadge } from "../parts/status_badge";
import { BookingCollaboratorsCard } from "../../../team";
import { hasCollaboratorAccess, isBookingOwner } from "./detail_rules";
import { InvoiceCardActions } from "./invoice_card_actions";
import {
  BookingGalleriesSection,
  GalleryPromptBanner,
  MarkShootDoneBanner,
  NoAccessNote,
  RestoreBookingSection,
} from "./detail_sections";

export interface BookingDetailProps {
  booking: Booking;
  onClose: () => void;
  backLabel?: string;
  onBookingUpdated: (booking: Booking) => void;
  onBookingCancelled?: () => void;
  onOpenGalleryCreate?: (booking: Booking) => void;
  onOpenSelection?: (eventId: string, bookingId: string, isShared: boolean) => void;
  onOpenClient?: (target: { id: string; name: string; fromBookingId: string }) => void;
  onOpenAlbum?: (albumId: string) => void;
  onCreateAlbum?: (bookingId: string) => void;
}

function useEscapeToClose(onClose: () => void) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      event.stopImmediatePropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [onClose]);
}

function WhoAndWhen({
  booking,
  onOpenClient,
}: Pick<BookingDetailProps, "booking" | "onOpenClient">) {
  const name = bookingClientName(booking);
  const clientId = bookingClientId(booking);
  const contact = bookingContactLine(booking);
  const when = bookingWhenSummary(booking);
  const hasChannel = bookingChannel(booking) !== null;
  if (!name && !contact && !when.date && !when.time && !when.location) return null;
  return (
    <div className="flex flex-wrap items-start gap-4">
      {name ? (
        <div className="flex min-w-0 flex-1 items-center gap-3">
          <Avatar
            name={name}
            src={bookingClientAvatarUrl(booking)}
            shape="square"
            className="h-10 w-10"
          />
          <div className="flex min-w-0 flex-col">
            <div className="flex items-center gap-1.5">
              {onOpenClient && clientId ? (
                <button
                  type="button"
                  className="truncate text-[14px] font-semibold hover:underline"
                  onClick={() =>
                    onOpenClient({ id: clientId, name, fromBookingId: booking._id as string })
                  }
                >
                  {name}
                </button>
              ) : (
                <span className="truncate text-[14px] font-semibold">{name}</span>
              )}
              {hasChannel ? <BookingChannelGlyph booking={booking} size="xs" /> : null}
            </div>
            {contact ? (
              <span className="truncate text-[12px] text-nobra-gray-400">{contact}</span>
            ) : null}
          </div>
        </div>
      ) : (
        <span className="flex-1" />
      )}
      <div className="flex flex-col items-end gap-1 text-[12px] text-nobra-gray-400">
        {when.date ? (
          <span className="inline-flex items-center gap-1.5" data-testid="detail-date">
            <CalendarIcon className="h-3.5 w-3.5" />
            {when.date}
          </span>
        ) : null}
        {when.time ? (
          <span className="inline-flex items-center gap-1.5">
            <ClockIcon className="h-3.5 w-3.5" />
            {when.time}
          </span>
        ) : null}
        {when.location ? (
          <span className="inline-flex items-center gap-1.5">
            <PinIcon className="h-3.5 w-3.5" />
            {when.location}
          </span>
        ) : null}
      </div>
    </div>
  );
}

export function BookingDetail({
  booking,
  onClose,
  backLabel = "Back to bookings",
  onBookingUpdated,
  onBookingCancelled,
  onOpenGalleryCreate,
  onOpenSelection,
  onOpenClient,
  onOpenAlbum,
  onCreateAlbum,
}: BookingDetailProps) {
  const titleId = useId();
  useEscapeToClose(onClose);
  const owner = isBookingOwner(booking);
  const cancelled = isCancelledStatus(booking.status);
  const live = owner && !cancelled;
  const needsApproval = owner && booking.status === "pending_studio_approval";
  // A fully paid booking is past editing; a delivered one may be booked again.
  const editable = live && (areSessionDetailsEditable(booking) || isPricingEditable(booking));
  const canBookAgain = live && isDeliveredStatus(booking.status);
  const [editing, setEditing] = useState(false);
  const openEdit = editable ? () => setEditing(true) : undefined;
  const standalone = booking.isStandalone === true;
  const summary = bookingMoneySummary(booking);
  const collaborator = hasCollaboratorAccess(booking);
  const shootPast =
    live &&
    bookingStatusGroup(booking.status) === "upcoming" &&
    isPastDate(booking.eventDate as string);

  return (
    <div
      role="dialog"
      aria-labelledby={titleId}
      className="absolute inset-0 z-40 flex flex-col overflow-y-auto bg-nobra-bg animate-scale-in"
      data-testid="booking-detail"
      data-booking-id={booking._id as string}
    >
      <div className="mx-auto flex w-full max-w-[760px] flex-col gap-5 px-6 py-5">
        <header className="flex items-center gap-3">
          <IconButton aria-label={backLabel} title={backLabel} onClick={onClose}>
            <ChevronLeftIcon />
          </IconButton>
          <h2 id={titleId} className="min-w-0 flex-1 truncate text-[18px] font-semibold">
            {bookingTitle(booking)}
          </h2>
          {live ? (
            <BookingEditActions
              booking={booking}
              onEdit={openEdit}
              onCollectionCreated={
                onOpenSelection && ((made) => onOpenSelection(made.eventId, made.bookingId, false))
              }
            />
          ) : null}
          {standalone ? null : cancelled ? (
            <BookingStatusBadge group="cancelled" />
          ) : (
            <BookingStatusBadge
              status={booking.status}
              preferStatusLabel
              depositOutstanding={isDepositOutstanding(summary)}
            />
          )}
        </header>
        <WhoAndWhen booking={booking} onOpenClient={onOpenClient} />
        {shootPast ? (
          <MarkShootDoneBanner booking={booking} onBookingUpdated={onBookingUpdated} />
        ) : null}
        {live && booking.status === "in_selection" ? (
          <GalleryPromptBanner booking={booking} onOpenGalleryCreate={onOpenGalleryCreate} />
        ) : null}
        {needsApproval ? (
          <BookingApprovalSection booking={booking} onBookingUpdated={onBookingUpdated} />
        ) : null}
        {collaborator ? (
          <BookingGalleriesSection booking={booking} onOpenSelection={onOpenSelection} />
        ) : null}
        {owner && !standalone && (!cancelled || hasMoneyOnBooking(booking)) ? (
          <InvoiceCard
            booking={booking}
            onBookingUpdated={onBookingUpdated}
            onBookingCancelled={onBookingCancelled}
            actions={
              live ? (
                <InvoiceCardActions
                  booking={booking}
                  onEdit={openEdit}
                  onShowBooking={canBookAgain ? onBookingUpdated : undefined}
                />
              ) : null
            }
          />
        ) : null}
        {live && (booking.extraDeliverableInvoices?.length ?? 0) > 0 ? (
          <BookingExtrasSection booking={booking} />
        ) : null}
        {live ? (
          <BookingPhotobooksSection
            booking={booking}
            onOpenAlbum={onOpenAlbum}
            onCreateAlbum={onCreateAlbum}
          />
        ) : null}
        {live && !standalone && !needsApproval ? (
          <BookingExpensesSection booking={booking} />
        ) : null}
        {live ? <BookingCollaboratorsCard bookingId={booking._id as string} /> : null}
        {owner && cancelled ? (
          <RestoreBookingSection booking={booking} onBookingUpdated={onBookingUpdated} />
        ) : null}
        {!owner && !cancelled && !collaborator ? <NoAccessNote /> : null}
      </div>
      {live ? (
        <EditBookingDialog
          open={editing}
          booking={booking}
          onClose={() => setEditing(false)}
          onSaved={onBookingUpdated}
        />
      ) : null}
    </div>
  );
}
