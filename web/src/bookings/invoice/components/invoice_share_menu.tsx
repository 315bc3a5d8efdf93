// The share button of an extra-deliverables invoice (or, once paid, its receipt): copy the link,
// download the receipt, e-mail, WhatsApp, a text message or an Instagram message.
import { useCallback, useRef, useState } from "react";
import {
  clipboard,
  emailExtraDeliverableInvoice,
  emailExtraDeliverableReceipt,
  getBooking,
  getExtraDeliverableReceiptPdf,
  getMe,
  openInBrowser,
  shareBookingInvoice,
  whatsappExtraDeliverableInvoice,
  whatsappExtraDeliverableReceipt,
  type Booking,
} from "../../../lib";
import {
  ChevronDownIcon,
  DropdownPortal,
  joinClassNames,
  LinkIcon,
  MailIcon,
  MessageIcon,
  ShareIcon,
  useToast,
} from "../../../ui";
import { invoiceStudioIdentity } from "../lib/studio_identity";
import { savePdfToFolder } from "../lib/save";
import {
  extraInvoiceLink,
  extraInvoiceMessage,
  extraReceiptMessage,
  instagramDmUrl,
  smsLink,
  type ShareInvoice,
} from "../lib/share_texts";
import { failureText } from "./failure_text";
import { DownloadIcon, InstagramIcon, WhatsAppIcon } from "../../../ui";
import { ShareMenuItem } from "./share_menu_item";
import { useMenuDismiss } from "./use_menu_dismiss";

export interface InvoiceShareMenuProps {
  bookingId: string;
  invoice: ShareInvoice;
  className?: string;
}

interface ClientContact {
  email: string | null;
  phone: string | null;
  instagram: string | null;
}

function contactOf(booking: Booking | null): ClientContact | null {
  if (!booking) return null;
  const client = booking.clientId as Record<string, unknown> | string | null | undefined;
  const field = (key: string) => {
    const value = typeof client === "object" && client !== null ? client[key] : null;
    return typeof value === "string" && value.trim() !== "" ? value.trim() : null;
  };
  return {
    email: field("email"),
    phone: field("phone"),
    instagram: instagramDmUrl(field("instagramHandle")),
  };
}

export function InvoiceShareMenu({ bookingId, invoice, className }: InvoiceShareMenuProps) {
  const { showToast } = useToast();
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const [booking, setBooking] = useState<Booking | null>(null);
  const loading = useRef<Promise<Booking> | null>(null);
  const anchorRef = useRef<HTMLDivElement>(null);
  const paid = invoice.paid;
  const label = invoice.label?.trim() || "invoice";

  const loadBooking = useCallback(() => {
    loading.current ??= getBooking(bookingId).then((loaded) => {
      setBooking(loaded);
      return loaded;
    });
    return loading.current;
  }, [bookingId]);

  const link = async () =>
    extraInvoiceLink((await shareBookingInvoice(bookingId)).booking_url, invoice.id);

  const closeMenu = useCallback(() => setOpen(false), []);
  useMenuDismiss(open, anchorRef, closeMenu);

  const act = (work: () => Promise<void>, fallback: string | ((e: unknown) => string)) => () => {
    setOpen(false);
    setBusy(true);
    work()
      .catch((failure: unknown) =>
        showToast(typeof fallback === "string" ? fallback : fallback(failure), "error"),
      )
      .finally(() => setBusy(false));
  };

  const message = async () => {
    const [loaded, address] = await Promise.all([loadBooking(), link()]);
    return paid
      ? extraReceiptMessage(loaded, invoice, address)
      : extraInvoiceMessage(loaded, invoice, address);
  };

  const copy = act(
    async () => {
      await clipboard.writeText(await link());
      showToast(paid ? "Receipt link copied" : "Invoice link copied");
    },
    paid ? "Could not share receipt" : "Could not share invoice",
  );

  const download = act(
    async () => {
      const pdf = await getExtraDeliverableReceiptPdf(bookingId, invoice.id);
      if (await savePdfToFolder(pdf.pdf_base64, pdf.file_name)) showToast("Receipt downloaded");
    },
    (failure) => failureText(failure, "Could not download receipt"),
  );

  const email = act(
    async () => {
      if (paid) {
        await emailExtraDeliverableReceipt(bookingId, invoice.id);
        showToast("Receipt emailed");
        return;
      }
      const [loaded, address, user] = await Promise.all([loadBooking(), link(), getMe()]);
      // The drawing code comes with the first invoice made, not with the page.
      const { buildExtraInvoicePdf } = await import("../lib/extra_invoice_pdf");
      const pdf = await buildExtraInvoicePdf({
        invoice,
        booking: loaded,
        studioName: invoiceStudioIdentity(loaded, user).studioName,
        paymentLink: address,
      });
      await emailExtraDeliverableInvoice(bookingId, invoice.id, {
        pdfBase64: pdf.base64,
        pdfFileName: pdf.fileName,
      });
      showToast("Invoice emailed");
    },
    (failure) => failureText(failure, paid ? "Could not email receipt" : "Could not email invoice"),
  );

  const whatsapp = act(
    async () => {
      if (paid) await whatsappExtraDeliverableReceipt(bookingId, invoice.id);
      else await whatsappExtraDeliverableInvoice(bookingId, invoice.id);
      showToast(paid ? "Receipt sent via WhatsApp" : "Invoice sent via WhatsApp");
    },
    (failure) => failureText(failure, "Could not send WhatsApp message"),
  );

  const contact = contactOf(booking);
  const sms = act(async () => {
    if (!contact?.phone) return;
    await openInBrowser(smsLink(contact.phone, await message()));
  }, "Could not open Messages");

  const instagram = act(async () => {
    if (!contact?.instagram) return;
    await clipboard.writeText(await message());
    await openInBrowser(contact.instagram);
    showToast("Message copied \u2014 paste it in Instagram");
  }, "Could not open Instagram");

  return (
    <div ref={anchorRef} className={joinClassNames("inline-flex", className)}>
      <button
        type="button"
        className="inline-flex items-center gap-1 text-[12px] font-medium text-nobra-primary hover:underline disabled:opacity-50"
        aria-label={paid ? `Share receipt for ${label}` : `Share invoice for ${label}`}
        aria-haspopup="menu"
        aria-expanded={open}
        disabled={busy}
        onClick={() => {
          void loadBooking().catch(() => {});
          setOpen((value) => !value);
        }}
      >
        <ShareIcon className="h-3.5 w-3.5" />
        {paid ? "Share receipt" : "Share invoice"}
        <ChevronDownIcon className="h-3 w-3" />
      </button>
      <DropdownPortal
        anchorRef={anchorRef}
        open={open}
        minWidth={190}
        align="start"
        role="menu"
        className="flex flex-col rounded-[10px] bg-nobra-card p-1 shadow-lg ring-1 ring-nobra-border"
      >
        <ShareMenuItem
          label={paid ? "Copy receipt link" : "Copy invoice link"}
          icon={<LinkIcon />}
          onClick={copy}
        />
        {paid ? (
          <ShareMenuItem
            label="Download receipt"
            icon={<DownloadIcon className="h-4 w-4" />}
            onClick={download}
          />
        ) : null}
        {!contact || contact.email ? (
          <ShareMenuItem
            label={paid ? "Email receipt" : "Email invoice"}
            icon={<MailIcon />}
            onClick={email}
          />
        ) : null}
        {!contact || contact.phone ? (
          <ShareMenuItem
            label="WhatsApp"
            icon={<WhatsAppIcon className="h-4 w-4" />}
            onClick={whatsapp}
          />
        ) : null}
        {contact?.phone ? <ShareMenuItem label="SMS" icon={<MessageIcon />} onClick={sms} /> : null}
        {contact?.instagram ? (
          <ShareMenuItem
            label="Instagram"
            icon={<InstagramIcon className="h-4 w-4" />}
            onClick={instagram}
          />
        ) : null}
      </DropdownPortal>
    </div>
  );
}
