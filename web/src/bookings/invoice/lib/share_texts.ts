// Links and messages for sharing an invoice outside the service: the invoice's own link, text
// messages and Instagram direct messages.
import { bookingClientName, config, type Booking } from "../../../lib";
import { formatAmount } from "../../../ui";

export function extraInvoiceLabel(label: string | null | undefined): string {
  return label?.trim() || "Extra deliverables";
}

/** The booking's payment page narrowed to one extra invoice. */
export function extraInvoiceLink(bookingUrl: string, invoiceId: string): string {
  const url = new URL(bookingUrl);
  url.searchParams.set("invoice", invoiceId);
  return url.toString();
}

export function smsLink(phone: string, message: string): string {
  return `sms:${encodeURIComponent(phone)}&body=${encodeURIComponent(message)}`;
}

const handleOf = (handle: string | null | undefined) => (handle ?? "").trim().replace(/^@/, "");

export function isInstagramHandle(handle: string | null | undefined): boolean {
  const bare = handleOf(handle);
  return bare !== "" && !/^\d+$/.test(bare);
}

export function instagramDmUrl(handle: string | null | undefined): string | null {
  if (!isInstagramHandle(handle)) return null;
  const base = config.instagramDmBase.endsWith("/")
    ? config.instagramDmBase
    : `${config.instagramDmBase}/`;
  return `${base}${encodeURIComponent(handleOf(handle))}`;
}

export interface ShareInvoice {
  id: string;
  label: string | null;
  price: number;
  paid: boolean;
}

const clientOf = (booking: Booking) => bookingClientName(booking) ?? "there";

export function extraInvoiceMessage(booking: Booking, invoice: ShareInvoice, link: string) {
  const label = extraInvoiceLabel(invoice.label);
  const price = invoice.price > 0 ? formatAmount(invoice.price) : "Free";
  return [
    `Hi ${clientOf(booking)},`,
    `Here's an invoice for ${label.toLowerCase()}.`,
    `${label}: ${price}.`,
    `View & pay: ${link}`,
  ].join("\n");
}

export function extraReceiptMessage(booking: Booking, invoice: ShareInvoice, link: string) {
  const label = extraInvoiceLabel(invoice.label);
  return [
    `Hi ${clientOf(booking)},`,
    `Here's your receipt for ${label.toLowerCase()}.`,
    `${label}: ${formatAmount(invoice.price)} \u2014 paid.`,
    `View receipt: ${link}`,
  ].join("\n");
}
