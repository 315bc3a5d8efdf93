// Everything a booking invoice needs before it is drawn: the invoice number and payment link
// (asking for them marks the invoice shared), the studio printed on it and how to pay.
import {
  bookingCode,
  fetchPublicBooking,
  getBooking,
  getMe,
  shareBookingInvoice,
  type Booking,
} from "../../../lib";
import { buildInvoicePdf, type PublicBookingPaymentInfo } from "./invoice_pdf";
import { invoiceStudioIdentity, trimmed } from "./studio_identity";

export interface PreparedInvoice {
  base64: string;
  fileName: string;
  sharedAt: string;
  invoiceNumber: string | null;
  bookingUrl: string;
}

async function bookingWithStudio(booking: Booking): Promise<Booking> {
  if (trimmed((booking.studio as { name?: unknown } | undefined)?.name)) return booking;
  try {
    return await getBooking(booking._id as string);
  } catch {
    return booking;
  }
}

async function paymentInfoOf(booking: Booking): Promise<PublicBookingPaymentInfo | null> {
  const code = bookingCode(booking);
  if (!code) return null;
  const answer = await fetchPublicBooking(code);
  return answer && typeof answer === "object" ? (answer as PublicBookingPaymentInfo) : null;
}

/** Builds the booking's invoice with this amount paid printed on it. */
export async function prepareBookingInvoicePdf(
  booking: Booking,
  amountPaid: number,
): Promise<PreparedInvoice> {
  const [share, user, studioBooking, paymentInfo] = await Promise.all([
    shareBookingInvoice(booking._id as string),
    getMe(),
    bookingWithStudio(booking),
    paymentInfoOf(booking),
  ]);
  const invoiceNumber =
    share.invoice_number === undefined || share.invoice_number === null
      ? null
      : String(share.invoice_number);
  const pdf = await buildInvoicePdf({
    booking: { ...booking, amountPaid },
    ...invoiceStudioIdentity(studioBooking, user),
    invoiceLabel: invoiceNumber,
    paymentLink: share.booking_url,
    paymentInfo,
  });
  return {
    ...pdf,
    sharedAt: share.invoice_shared_at,
    invoiceNumber,
    bookingUrl: share.booking_url,
  };
}
