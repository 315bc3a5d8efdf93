// Runs under several time zones (see scripts/test-timezones.sh): the invoice date is the day the booking was made.
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { jsPDF } from "jspdf";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import type { Booking } from "../../../lib";
import { setCurrentCurrency } from "../../../ui";
import { buildExtraInvoicePdf } from "./extra_invoice_pdf";
import interRegular from "./fonts/inter_regular";
import { buildInvoicePdf, type InvoicePdfInput } from "./invoice_pdf";

const folder = mkdtempSync(join(tmpdir(), "invoice-pdf-"));
let counter = 0;

/** The words of the file with their boxes, read back by poppler. */
function readBack(base64: string) {
  const path = join(folder, `doc-${(counter += 1)}.pdf`);
  writeFileSync(path, Buffer.from(base64, "base64"));
  const text = execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });
  const bbox = execFileSync("pdftotext", ["-bbox", path, "-"], { encoding: "utf8" });
  const words = [
    ...bbox.matchAll(
      /<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g,
    ),
  ].map((m) => ({ yMax: Number(m[4]), text: m[5] }));
  const pages = (bbox.match(/<page /g) ?? []).length;
  return { text, words, pages };
}

const wedding: Booking = {
  _id: "b1",
  title: "Wedding",
  createdAt: "2026-03-02T10:00:00Z",
  clientId: { _id: "c1", name: "Maria Santos" },
  serviceIds: [{ _id: "s1", name: "wedding day", basePrice: 2400 }],
  serviceQuantities: [{ serviceId: "s1", quantity: 2 }],
  addOnIds: [{ _id: "a1", name: "extra hour", price: 150 }],
  addOnQuantities: [{ addOnId: "a1", quantity: 1.5, source: "manual" }],
  discountPercent: 10,
  discountAmount: 503,
  vatRate: 23,
  vatAmount: 1040,
  taxLabel: "IVA",
  totalAmount: 5562,
  depositPercent: 30,
  paymentSchedule: [
    { label: "Deposit", percent: 30, dueOn: "immediately" },
    { label: "Balance", percent: 70, dueOn: "fixed_date", dueDate: "2026-06-01" },
  ],
} as unknown as Booking;

const input = (booking: Booking, more: Partial<InvoicePdfInput> = {}): InvoicePdfInput => ({
  booking,
  studioName: "Luz Studio",
  studioLocation: "Lisbon",
  studioEmail: "hello@luz.example",
  studioLogoUrl: null,
  invoiceLabel: "7",
  paymentLink: "http://127.0.0.1:1/site/b/NB-1",
  paymentInfo: {
    manualPayment: {
      bank: { bankName: "Banco Luz", bankAccountNumber: "PT50 0002", bankAccountName: "Luz Lda" },
    },
    paymentInstructions: "Use the invoice number as the reference.",
    operationPolicy: "Deposits are not refundable.",
  },
  ...more,
});

beforeAll(() => setCurrentCurrency("EUR"));
afterAll(() => setCurrentCurrency("NGN"));

describe("the booking invoice", () => {
  it("prints the lines, the discount, the tax, the totals and how to pay", async () => {
    const pdf = await buildInvoicePdf(input(wedding));
    expect(pdf.fileName).toBe("7.pdf");
    const { text, pages } = readBack(pdf.base64);
    expect(pages).toBe(1);
    for (const wanted of [
      /Wedding Day\s+€2,400\.00\s+2\s+€4,800\.00/,
      /Extra Hour\s+€150\.00\s+1\.5\s+€225\.00/,
      // Before the discount: the total, less the tax, plus the discount taken off.
      /SUBTOTAL\s+€5,025\.00/,
      /DISCOUNT \(10%\)\s+−€503\.00/,
      /IVA \(23%\)\s+€1,040\.00/,
      /TOTAL\s+€5,562\.00/,
      /DEPOSIT DUE \(EUR\)/,
      /Pay online now/,
      /Bank transfer/,
      /Account number\s+PT50 0002/,
      /UPCOMING PAYMENTS/,
      /Due Jun 1, 2026/,
      /STUDIO POLICY/,
      /BILLED TO/,
    ]) {
      expect(text).toMatch(wanted);
    }
    expect(text).not.toMatch(/AMOUNT PAID/);
  });

  it("shows what was paid and the balance, and nothing to pay once paid in full", async () => {
    const partly = readBack(
      (await buildInvoicePdf(input({ ...wedding, amountPaid: 1669 }))).base64,
    );
    expect(partly.text).toMatch(/AMOUNT PAID\s+€1,669\.00/);
    expect(partly.text).toMatch(/BALANCE DUE \(EUR\)[\s\S]*€3,893\.00/);
    const paid = readBack((await buildInvoicePdf(input({ ...wedding, amountPaid: 5562 }))).base64);
    expect(paid.text).toMatch(/AMOUNT DUE \(EUR\)[\s\S]*€0\.00/);
    expect(paid.text).not.toMatch(/HOW TO PAY|Pay online now/);
  });

  // The deposit is €1,669 of €5,562: a payment inside an instalment leaves only its rest due.
  it.each([
    ["part of the deposit", 1000, /AMOUNT PAID\s+€1,000\.00/, /DEPOSIT DUE \(EUR\)\s+€669\.00/],
    [
      "the deposit and part of the balance",
      2000,
      /AMOUNT PAID\s+€2,000\.00/,
      /BALANCE DUE \(EUR\)\s+€3,562\.00/,
    ],
  ])(
    "after a payment of %s asks only for what is left of the instalment",
    async (_, amountPaid, paidLine, dueLine) => {
      const { text } = readBack((await buildInvoicePdf(input({ ...wedding, amountPaid }))).base64);
      expect(text).toMatch(paidLine);
      expect(text).toMatch(dueLine);
    },
  );

  it("dates an invoice without a stored date with the studio's own day, not the UTC one", async () => {
    const zone = process.env.TZ;
    process.env.TZ = "America/New_York";
    vi.useFakeTimers({ toFake: ["Date"] });
    // 21:30 in New York is already the next day in UTC.
    vi.setSystemTime(new Date("2026-03-03T02:30:00Z"));
    try {
      const { text } = readBack(
        (await buildInvoicePdf(input({ ...wedding, createdAt: undefined }))).base64,
      );
      expect(text).toMatch(/\bMar 2, 2026\b/);
      expect(text).not.toMatch(/\bMar 3, 2026\b/);
    } finally {
      vi.useRealTimers();
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    }
  });

  it("prints a negative remainder with the minus before the symbol", async () => {
    const undercharged = {
      ...wedding,
      serviceQuantities: [],
      addOnIds: [{ _id: "a1", name: "printed album", price: 450 }],
      addOnQuantities: [],
      discountPercent: 0,
      discountAmount: 0,
      vatRate: 0,
      vatAmount: 0,
      totalAmount: 280,
    } as unknown as Booking;
    const { text } = readBack((await buildInvoicePdf(input(undercharged))).base64);
    expect(text).toMatch(/−€2,570\.00/);
    expect(text).not.toMatch(/€-/);
  });

  it("keeps every line above the bottom margin across pages, however long the note", async () => {
    const addOnIds = Array.from({ length: 40 }, (_, i) => ({
      _id: `a${i}`,
      name: `add-on number ${i + 1}`,
      price: 10,
    }));
    const long = "Every word of this note matters to the client. ".repeat(200);
    const booking = { ...wedding, addOnIds, addOnQuantities: [], customNote: long };
    const pdf = await buildInvoicePdf(
      input(booking, {
        paymentInfo: {
          paymentInstructions: "Pay by bank transfer with the reference. ".repeat(40),
          operationPolicy: "Bookings move, never refund. ".repeat(100),
        },
      }),
    );
    const { words, text, pages } = readBack(pdf.base64);
    expect(pages).toBeGreaterThanOrEqual(2);
    const lowest = Math.max(...words.map((word) => word.yMax));
    expect(lowest).toBeLessThanOrEqual(842 - 48 + 4);
    for (let i = 1; i <= 40; i += 1) expect(text).toContain(`Add-on Number ${i}`);
    expect(text).toContain("STUDIO POLICY");
  });

  it("never prints a link that is not a web address", async () => {
    const pdf = await buildInvoicePdf(input(wedding, { paymentLink: "javascript:alert(1)" }));
    const { text } = readBack(pdf.base64);
    expect(text).not.toMatch(/Pay online now|javascript/);
  });
});

describe("invoices made one after another", () => {
  // The date and the file identifier are the only parts of a file that differ between runs.
  const sameFile = (base64: string) =>
    Buffer.from(base64, "base64")
      .toString("latin1")
      .replace(/\/CreationDate \(D:[^)]*\)/, "")
      .replace(/\/ID \[[^\]]*\]/, "");

  it("gives the same file for the same invoice, whatever was made in between", async () => {
    const first = await buildInvoicePdf(input(wedding, { invoiceLabel: "Ångström 42" }));
    const other = await buildInvoicePdf(
      input({ ...wedding, clientId: { _id: "c2", name: "Zoë Łukasz" } } as unknown as Booking),
    );
    const again = await buildInvoicePdf(input(wedding, { invoiceLabel: "Ångström 42" }));
    expect(sameFile(again.base64)).toBe(sameFile(first.base64));
    expect(sameFile(other.base64)).not.toBe(sameFile(first.base64));
    expect(readBack(other.base64).text).toContain("Zoë Łukasz");
  });

  it("puts the fonts of a new glyph set together without the writer's byte-by-byte copy", async () => {
    const parser = (jsPDF.API as unknown as { TTFFont: { open: (bytes: Uint8Array) => unknown } })
      .TTFFont;
    const base64 = interRegular.slice(interRegular.indexOf(",") + 1);
    const font = parser.open(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))) as {
      directory: object;
    };
    const writersOwn = vi.spyOn(
      Object.getPrototypeOf(font.directory) as { encode: () => unknown },
      "encode",
    );
    try {
      const pdf = await buildInvoicePdf(
        input({ ...wedding, clientId: { _id: "c3", name: "Ðorđe Ørsted-Ŵyn" } } as never),
      );
      expect(readBack(pdf.base64).text).toContain("Ðorđe Ørsted-Ŵyn");
      expect(writersOwn).not.toHaveBeenCalled();
    } finally {
      writersOwn.mockRestore();
    }
  });
});

describe("the extra-deliverables invoice", () => {
  it.each([
    [{ label: null, paid: false }, "Extra deliverables.pdf", /Amount due\s+€120\.00/],
    [{ label: "Reception raw files", paid: true }, "Reception raw files.pdf", /Paid/],
    [{ label: "../../etc/passwd", paid: false }, "..-..-etc-passwd.pdf", /Pay online now/],
  ])("%j is saved as %s", async (invoice, fileName, wanted) => {
    const pdf = await buildExtraInvoicePdf({
      invoice: { id: "e1", price: 120, ...invoice },
      booking: wedding,
      studioName: "Luz Studio",
      paymentLink: "http://127.0.0.1:1/site/b/NB-1?invoice=e1",
    });
    expect(pdf.fileName).toBe(fileName);
    expect(readBack(pdf.base64).text).toMatch(wanted);
  });
});
