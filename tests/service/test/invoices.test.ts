import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();

describe("e-mailed invoices", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("keeps the PDF it was given for the client, and sends nothing without an address", async () => {
    const token = await sessionToken(service.current);
    const pdfBase64 = Buffer.from("%PDF-1.7 invoice").toString("base64");
    const sent = await api(service.current, "POST", "/bookings/booking-active/email-invoice", {
      token,
      body: { pdfBase64, pdfFileName: "7.pdf" },
    });
    assert.equal(sent.status, 200);
    assert.equal(sent.body.recipient_count, 1);
    const [mail] = (await control(service.current, "GET", "/data/sentEmails")) as {
      booking_id: string;
      pdf_file_name: string;
      pdf_base64: string;
    }[];
    assert.equal(mail.booking_id, "booking-active");
    assert.equal(mail.pdf_file_name, "7.pdf");
    assert.equal(mail.pdf_base64, pdfBase64);

    await control(service.current, "POST", "/seed", {
      collections: { clients: [{ _id: "client-silent", owner_id: "user-ana", name: "Silent" }] },
    });
    const bookings = (await control(service.current, "GET", "/data/bookings")) as Record<
      string,
      unknown
    >[];
    const booking = { ...bookings.find((b) => b._id === "booking-active"), _id: "booking-silent" };
    await control(service.current, "POST", "/seed", {
      collections: { bookings: [{ ...booking, clientId: "client-silent" }] },
    });
    const unsent = await api(service.current, "POST", "/bookings/booking-silent/email-invoice", {
      token,
      body: { pdfBase64, pdfFileName: "8.pdf" },
    });
    assert.equal(unsent.body.recipient_count, 0);
    assert.equal(
      ((await control(service.current, "GET", "/data/sentEmails")) as unknown[]).length,
      1,
    );
  });
});
