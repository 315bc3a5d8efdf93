// The booking invoice's share actions (link, PDF file, e-mail, WhatsApp), with receipt wording
// once the booking is paid in full. One action runs at a time; each ends in one toast.
import { useState } from "react";
import {
  clipboard,
  emailBookingInvoice,
  emailBookingReceipt,
  getBookingReceiptPdf,
  shareBookingInvoice,
  whatsappBookingInvoice,
  whatsappBookingReceipt,
  type Booking,
} from "../../../lib";
import { useToast } from "../../../ui";
import { prepareBookingInvoicePdf } from "../lib/prepare";
import { saveMadePdfToFolder, savePdfToFolder } from "../lib/save";
import { failureText } from "./failure_text";

export type ShareAction = "copy" | "email" | "whatsapp" | "download";

export const RUNNING_TEXT: Record<ShareAction, string> = {
  copy: "Copying…",
  download: "Downloading…",
  email: "Sending…",
  whatsapp: "Sending…",
};

export function useBookingInvoiceShare(booking: Booking, amountPaid: number, receipt: boolean) {
  const { showToast } = useToast();
  const [sharedAt, setSharedAt] = useState<string | null>(
    (booking.invoiceSharedAt as string | null | undefined) ?? null,
  );
  const [running, setRunning] = useState<ShareAction | null>(null);
  const bookingId = booking._id as string;

  const run = async (
    action: ShareAction,
    work: () => Promise<void>,
    onFailure: (e: unknown) => void,
  ) => {
    if (running) return;
    setRunning(action);
    try {
      await work();
    } catch (failure) {
      onFailure(failure);
    } finally {
      setRunning(null);
    }
  };

  const copyLink = () =>
    run(
      "copy",
      async () => {
        const share = await shareBookingInvoice(bookingId);
        const first = sharedAt === null;
        setSharedAt(share.invoice_shared_at ?? sharedAt);
        await clipboard.writeText(share.booking_url);
        showToast(
          receipt
            ? "Receipt link copied"
            : first
              ? "Invoice shared \u2014 link copied"
              : "Invoice link copied",
        );
      },
      () => showToast(receipt ? "Could not share receipt" : "Could not share invoice", "error"),
    );

  const download = () =>
    run(
      "download",
      async () => {
        if (receipt) {
          const pdf = await getBookingReceiptPdf(bookingId);
          const folder = await savePdfToFolder(pdf.pdf_base64, pdf.file_name);
          if (folder) showToast("Receipt downloaded");
          return;
        }
        // The folder comes first: making the invoice marks it shared, which a cancel must not.
        const folder = await saveMadePdfToFolder(async () => {
          const prepared = await prepareBookingInvoicePdf(booking, amountPaid);
          setSharedAt(prepared.sharedAt);
          return prepared;
        });
        if (folder) showToast("Invoice downloaded");
      },
      (failure) =>
        showToast(
          failureText(
            failure,
            receipt ? "Could not download receipt" : "Could not download invoice",
          ),
          "error",
        ),
    );

  const email = () =>
    run(
      "email",
      async () => {
        if (receipt) {
          await emailBookingReceipt(bookingId);
          showToast("Receipt emailed");
          return;
        }
        const prepared = await prepareBookingInvoicePdf(booking, amountPaid);
        setSharedAt(prepared.sharedAt);
        const answer = await emailBookingInvoice(bookingId, {
          pdfBase64: prepared.base64,
          pdfFileName: prepared.fileName,
        });
        if (answer.recipient_count > 0) showToast("Invoice emailed");
        else
          showToast("No email address on file \u2014 add one to the client to email this invoice");
      },
      (failure) =>
        showToast(
          failureText(failure, receipt ? "Could not email receipt" : "Could not email invoice"),
          "error",
        ),
    );

  const whatsapp = () =>
    run(
      "whatsapp",
      async () => {
        if (receipt) {
          await whatsappBookingReceipt(bookingId);
          showToast("Receipt sent via WhatsApp");
          return;
        }
        const answer = await whatsappBookingInvoice(bookingId);
        setSharedAt(answer.invoice_shared_at ?? sharedAt);
        showToast("Invoice sent via WhatsApp");
      },
      (failure) => showToast(failureText(failure, "Could not send WhatsApp message"), "error"),
    );

  return { sharedAt, setSharedAt, running, copyLink, download, email, whatsapp };
}
