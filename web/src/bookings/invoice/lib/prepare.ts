// Everything a booking invoice needs before it is drawn: the invoice number and payment link
// (asking for them marks the invoice shared), the studio printed on it and how to pay.
import {
  bookingCode,
  fetchPublicBooking,
  getBooking,
  getMe,
  shareBookingInvoice,
  type Booking,
  type User,
} from "../../../lib";
import { buildInvoicePdf, type PublicBookingPaymentInfo } from "./invoice_pdf";

export interface StudioIdentity {
  studioName: string;
  studioLocation: string | null;
  studioEmail: string | null;
  studioLogoUrl: string | null;
}

export interface PreparedInvoice {
  base64: string;
  fileName: string;
  sharedAt: string;
  invoiceNumber: string | null;
  bookingUrl: string;
}

const trimmed = (value: unknown) =>
  typeof value === "string" && value.trim() !== "" ? value.trim() : null;

/** Another studio's booking prints that studio; the user's own bookings print the user's. */
export function invoiceStudioIdentity(booking: Booking, user: User): StudioIdentity {
  const studio = (booking.studio ?? null) as Record<string, unknown> | null;
  const otherStudio =
    typeof booking.userId === "string" &&
    typeof user._id === "string" &&
    booking.userId !== user._id &&
    trimmed(studio?.name) !== null;
  if (otherStudio) {
    return {
      studioName: trimmed(studio?.name) as string,
      studioLocation: trimmed(studio?.location),
      studioEmail: trimmed(studio?.email),
      studioLogoUrl: trimmed(studio?.logo_url),
    };
  }
  return {
    studioName: trimmed(user.studioName) ?? trimmed(user.name) ?? "Your photographer",
    studioLocation: trimmed(user.location),
    studioEmail: trimmed(user.email),
    studioLogoUrl: trimmed(user.logoUrl),
  };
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
