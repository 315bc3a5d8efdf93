// The invoice of the booking detail: its breakdown, sharing (link, file, e-mail, WhatsApp),
// payments the client made outside the application, and cancelling. Once paid in full the
// same controls work on the receipt.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  bookingClientId,
  invalidateBookingCaches,
  invalidateMoneyDashboard,
  recordBookingPayment,
  setBookingDetail,
  type Booking,
} from "../../../lib";
import { Button, DropdownPortal, LinkIcon, MailIcon, ShareIcon, useToast } from "../../../ui";
import {
  bookingAmountPaid,
  bookingMoneySummary,
  bookingPaymentSchedule,
  hasPaymentSchedule,
  isDepositOutstanding,
  isPricingEditable,
  nextUnsettledInstallment,
} from "../../lib";
import { CancelBookingButton } from "./cancel_booking_button";
import { failureText } from "./failure_text";
import { DownloadIcon, WhatsAppIcon } from "../../../ui";
import { PaymentSummary } from "./payment_summary";
import type { PaymentMethod } from "./payment_methods";
import { RecordPaymentDialog, type RecordPaymentType } from "./record_payment_dialog";
import { ShareMenuItem } from "./share_menu_item";
import { RUNNING_TEXT, useBookingInvoiceShare } from "./use_booking_invoice_share";
import { useMenuDismiss } from "./use_menu_dismiss";

export interface BookingInvoiceSectionProps {
  booking: Booking;
  onBookingUpdated: (booking: Booking) => void;
  showCancel: boolean;
  onBookingCancelled: () => void;
}

function canEmail(booking: Booking): boolean {
  const client = booking.clientId as { email?: unknown } | string | null | undefined;
  const email = typeof client === "object" && client !== null ? client.email : null;
  return (
    (typeof email === "string" && email.trim() !== "") ||
    bookingClientId(booking) !== null ||
    Boolean(booking.leadId)
  );
}

/** What the payment buttons offer for the booking with this amount paid. */
export function paymentChoices(booking: Booking, amountPaid: number) {
  const local = { ...booking, amountPaid };
  const summary = bookingMoneySummary(local);
  const hasTotal = summary.total > 0;
  const paidInFull = hasTotal && summary.balanceDue <= 0;
  const withPlan = hasPaymentSchedule(local);
  const next = nextUnsettledInstallment(bookingPaymentSchedule(local));
  const depositLabel = next?.label ?? "deposit";
  const depositDue = withPlan
    ? (next?.outstanding ?? 0)
    : isDepositOutstanding(summary)
      ? Math.max(0, summary.depositRequired - amountPaid)
      : 0;
  return {
    local,
    hasTotal,
    paidInFull,
    withPlan,
    depositLabel,
    depositDue,
    balanceDue: summary.balanceDue,
    showDeposit: hasTotal && !paidInFull && depositDue > 0 && depositDue < summary.balanceDue,
  };
}

export function BookingInvoiceSection({
  booking,
  onBookingUpdated,
  showCancel,
  onBookingCancelled,
}: BookingInvoiceSectionProps) {
  const { showToast } = useToast();
  const [localBooking, setLocalBooking] = useState(booking);
  const [amountPaid, setAmountPaid] = useState(bookingAmountPaid(booking));
  const [menuOpen, setMenuOpen] = useState(false);
  const [dialog, setDialog] = useState<RecordPaymentType | null>(null);
  const [saving, setSaving] = useState(false);
  const anchorRef = useRef<HTMLDivElement>(null);
  const choices = paymentChoices(localBooking, amountPaid);
  const share = useBookingInvoiceShare(localBooking, amountPaid, choices.paidInFull);
  const { setSharedAt } = share;

  // A new record from the caller resets every local copy.
  useEffect(() => {
    setLocalBooking(booking);
    setAmountPaid(bookingAmountPaid(booking));
    setSharedAt((booking.invoiceSharedAt as string | null | undefined) ?? null);
    setMenuOpen(false);
    setDialog(null);
  }, [booking, setSharedAt]);

  const closeMenu = useCallback(() => setMenuOpen(false), []);
  useMenuDismiss(menuOpen, anchorRef, closeMenu);

  if (!choices.hasTotal && !isPricingEditable(booking)) return null;
  const pending = booking.status === "pending_studio_approval";
  const receipt = choices.paidInFull;
  const choose = (action: () => Promise<void>) => () => {
    setMenuOpen(false);
    void action();
  };

  const record = async (amount: number, method: PaymentMethod, note: string) => {
    if (!dialog) return;
    setSaving(true);
    try {
      const answer = await recordBookingPayment(booking._id as string, {
        type: dialog,
        amount,
        method,
        ...(note ? { note } : {}),
      });
      setAmountPaid(bookingAmountPaid(answer));
      setLocalBooking(answer);
      setBookingDetail(booking._id as string, answer);
      invalidateMoneyDashboard();
      invalidateBookingCaches(booking._id as string, { retainDetail: true });
      onBookingUpdated(answer);
      setDialog(null);
      showToast(
        dialog === "deposit" ? `${choices.depositLabel} marked paid` : "Invoice marked paid",
      );
    } catch (failure) {
      showToast(failureText(failure, "Could not mark payment"), "error");
    } finally {
      setSaving(false);
    }
  };

  const emphasised = share.sharedAt === null && !receipt;
  return (
    <div className="flex flex-col gap-4" data-testid="booking-invoice-section">
      {choices.hasTotal ? (
        <PaymentSummary booking={choices.local} />
      ) : (
        <p className="text-[12px] text-nobra-gray-400">
          Add packages and pricing to build this invoice.
        </p>
      )}
      {!pending && (choices.hasTotal || showCancel) ? (
        <div className="flex flex-col gap-2">
          {choices.hasTotal ? (
            <div ref={anchorRef}>
              <Button
                variant={emphasised ? "primary" : "secondary"}
                className="w-full"
                disabled={share.running !== null}
                aria-haspopup="menu"
                aria-expanded={menuOpen}
                onClick={() => setMenuOpen((open) => !open)}
              >
                <ShareIcon />
                {share.running ? RUNNING_TEXT[share.running] : "Share"}
              </Button>
            </div>
          ) : null}
          <DropdownPortal
            anchorRef={anchorRef}
            open={menuOpen}
            minWidth={190}
            align="start"
            role="menu"
            aria-label={receipt ? "Share receipt" : "Share invoice"}
            className="flex flex-col rounded-[10px] bg-nobra-card p-1 shadow-lg ring-1 ring-nobra-border"
          >
            <ShareMenuItem
              label={receipt ? "Copy receipt link" : "Copy invoice link"}
              icon={<LinkIcon />}
              onClick={choose(share.copyLink)}
            />
            <ShareMenuItem
              label={receipt ? "Download receipt" : "Download invoice"}
              icon={<DownloadIcon className="h-4 w-4" />}
              onClick={choose(share.download)}
            />
            {canEmail(localBooking) ? (
              <ShareMenuItem
                label={receipt ? "Email receipt" : "Email invoice"}
                icon={<MailIcon />}
                onClick={choose(share.email)}
              />
            ) : null}
            <ShareMenuItem
              label="WhatsApp"
              icon={<WhatsAppIcon className="h-4 w-4" />}
              onClick={choose(share.whatsapp)}
            />
          </DropdownPortal>
          <div className="flex flex-wrap gap-2">
            {choices.showDeposit ? (
              <Button
                variant="secondary"
                size="sm"
                disabled={saving}
                onClick={() => setDialog("deposit")}
              >
                {choices.withPlan ? `Mark ${choices.depositLabel} paid` : "Mark deposit paid"}
              </Button>
            ) : null}
            {choices.hasTotal && !choices.paidInFull ? (
              <Button
                variant="secondary"
                size="sm"
                disabled={saving}
                onClick={() => setDialog("balance")}
              >
                Mark invoice paid
              </Button>
            ) : null}
          </div>
          {showCancel ? (
            <CancelBookingButton booking={localBooking} onBookingCancelled={onBookingCancelled} />
          ) : null}
        </div>
      ) : null}
      {dialog ? (
        <RecordPaymentDialog
          mode={dialog}
          amountDue={dialog === "deposit" ? choices.depositDue : choices.balanceDue}
          installmentLabel={dialog === "deposit" && choices.withPlan ? choices.depositLabel : null}
          saving={saving}
          onClose={() => setDialog(null)}
          onConfirm={(amount, method, note) => void record(amount, method, note)}
        />
      ) : null}
    </div>
  );
}
