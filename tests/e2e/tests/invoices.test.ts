// Invoices in the real window against the local studio service: the booking invoice saved as a
// PDF into a folder chosen in the native panel and read back with poppler, payments recorded
// from the detail pane, the receipt the service makes, the e-mailed PDF, and a long invoice
// that runs over several pages.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import { pressKeysHere, waitForWindow } from "../src/desktop.ts";
import { clickButton } from "../src/page_actions.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

const run = promisify(execFile);
const SHOTS = join(repoRoot, "build", "e2e-screenshots");

type Row = Record<string, unknown> & { _id: string };

const nextMonth = (() => {
  const now = new Date();
  const date = new Date(now.getFullYear(), now.getMonth() + 1, 20);
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
})();

/** The booking the create form makes for Maria: two wedding days, 1.5 extra hours, 10 % off. */
const WEDDING: Row = {
  _id: "booking-e2e-invoice",
  owner_id: "user-ana",
  userId: "user-ana",
  title: "Maria — Wedding",
  eventTitle: "Wedding",
  status: "active",
  bookingType: "event",
  bookingCode: "NB-E2E-INV",
  clientId: "client-maria",
  eventDate: nextMonth,
  eventTime: "14:00",
  eventEndTime: "23:00",
  isAllDay: false,
  calendarId: "cal-main",
  serviceIds: ["svc-wedding"],
  serviceQuantities: [{ serviceId: "svc-wedding", quantity: 2 }],
  addOnIds: ["addon-extra-hour"],
  addOnQuantities: [
    { addOnId: "addon-extra-hour", quantity: 1.5, source: "manual" },
  ],
  discountPercent: 10,
  discountAmount: 503,
  vatRate: 23,
  vatAmount: 1040,
  taxLabel: "IVA",
  totalAmount: 5562,
  depositPercent: 30,
  depositAmount: 1669,
  paymentSchedule: [
    { label: "Deposit", percent: 30, dueOn: "immediately" },
    { label: "Balance", percent: 70, dueOn: "event_date" },
  ],
  amountPaid: 0,
  payments: [],
  extraDeliverableInvoices: [],
  createdAt: "2026-03-02T10:00:00.000Z",
};

const ADD_ONS: Row[] = Array.from({ length: 40 }, (_, i) => ({
  _id: `addon-e2e-${i + 1}`,
  owner_id: "user-ana",
  name: `Printed Keepsake Number ${i + 1}`,
  price: 25,
}));

const NO_EMAIL_CLIENT: Row = {
  _id: "client-e2e-no-email",
  owner_id: "user-ana",
  name: "Quinn Noaddress",
  phone: "+351 913 000 222",
  channel: "manual",
  createdAt: "2026-03-02T10:00:00.000Z",
};

/** Forty add-ons and a 3,000-character note, for a client without an e-mail address. */
const LONG: Row = {
  ...WEDDING,
  _id: "booking-e2e-invoice-long",
  title: "Quinn — Album extras",
  bookingCode: "NB-E2E-LONG",
  clientId: NO_EMAIL_CLIENT._id,
  eventDate: nextMonth,
  eventTime: "09:00",
  eventEndTime: "10:00",
  serviceIds: ["svc-wedding"],
  serviceQuantities: [],
  addOnIds: ADD_ONS.map((a) => a._id),
  addOnQuantities: [],
  discountPercent: 0,
  discountAmount: 0,
  vatAmount: 0,
  vatRate: 0,
  totalAmount: 2400 + 40 * 25,
  paymentSchedule: [],
  depositAmount: 0,
  depositPercent: 0,
  customNote: "Album pages to be confirmed with the couple before printing. "
    .repeat(50)
    .slice(0, 3000),
};

async function shoot(app: RunningApp, name: string) {
  mkdirSync(SHOTS, { recursive: true });
  // The picture only: a margin for the window to paint what the test just saw.
  await new Promise((resolve) => setTimeout(resolve, 500));
  writeFileSync(
    join(SHOTS, `${name}.png`),
    Buffer.from(await app.session.screenshot(), "base64"),
  );
}

const serviceBooking = async (id: string) =>
  (await control<Row[]>("GET", "/data/bookings")).find(
    (b) => b._id === id,
  ) as Row;

// Making a PDF on a loaded machine (the writer's first load included) takes seconds.
const toast = (app: RunningApp, text: string) =>
  app.session.waitUntil<boolean>(
    `document.body.innerText.includes(${JSON.stringify(text)})`,
    60_000,
  );

async function openBooking(app: RunningApp, id: string) {
  await app.session.evaluate(
    `document.querySelector('[data-testid="booking-detail"] button[aria-label="Back to bookings"]')?.click()`,
  );
  await app.session.waitUntil(
    `!document.querySelector('[data-testid="booking-detail"]')`,
    10_000,
  );
  for (let attempt = 0; attempt < 4; attempt++) {
    await (
      await app.session.waitFor('[data-testid="sidebar-collaboration"]', 20_000)
    ).click();
    const opened = await app.session
      .waitUntil<boolean>(
        `(() => { const card = document.querySelector('[data-booking-id="${id}"]');
          if (!card) return false; card.click(); return true; })()`,
        10_000,
      )
      .catch(() => false);
    if (opened) break;
  }
  await app.session.waitFor('[data-testid="invoice-card"]', 15_000);
}

/** Picks a menu item of the invoice's Share button. */
async function share(app: RunningApp, item: string) {
  // The card draws again when a refreshed booking arrives (after a payment, say), which closes a
  // menu opened just before: Share is pressed again while no menu is open.
  await eventually(
    async () => {
      const state = await app.session.execute<"chosen" | "open" | "closed">(
        `const found = [...document.querySelectorAll('[role="menuitem"]')].find((b) => b.textContent.trim() === arguments[0]);
         if (found) { found.click(); return "chosen"; }
         return document.querySelector('[role="menu"]') ? "open" : "closed";`,
        item,
      );
      if (state === "closed")
        await clickButton(app.session, "Share", '[data-testid="invoice-card"]');
      return state === "chosen";
    },
    `the menu item "${item}"`,
    30_000,
  );
}

/** Answers the native folder panel with this folder, as a user typing its path would. */
async function chooseFolder(folder: string) {
  const panel = await waitForWindow("Choose Folder");
  await run("xdotool", ["windowfocus", "--sync", panel]);
  // The panel opens on recent files, where a typed path goes nowhere: home first.
  await pressKeysHere("alt+Home");
  await pressKeysHere("ctrl+l");
  await run("xdotool", ["type", "--delay", "20", folder]);
  await pressKeysHere("Return");
}

async function pdfText(path: string, ...options: string[]) {
  return (
    await run("pdftotext", [...options, path, "-"], { maxBuffer: 1 << 24 })
  ).stdout;
}

/** True when the first page, rendered, has a patch of the brand green (the pay button). */
async function hasBrandGreen(path: string): Promise<boolean> {
  const out = join(tmpdir(), `nobra-invoice-${process.pid}`);
  await run("pdftoppm", [
    "-r",
    "40",
    "-f",
    "1",
    "-l",
    "1",
    "-singlefile",
    path,
    out,
  ]);
  const ppm = readFileSync(`${out}.ppm`);
  rmSync(`${out}.ppm`, { force: true });
  // P6 header: magic, width, height, max value, each followed by one whitespace byte.
  const header = ppm
    .toString("latin1", 0, 64)
    .match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  assert.ok(header, "a binary PPM");
  let greens = 0;
  for (let i = header[0].length; i + 2 < ppm.length; i += 3) {
    const [r, g, b] = [ppm[i], ppm[i + 1], ppm[i + 2]];
    if (Math.abs(r - 12) < 12 && Math.abs(g - 95) < 12 && Math.abs(b - 71) < 12)
      greens += 1;
  }
  return greens > 100;
}

describe("invoices and receipts", () => {
  const home = makeHome();
  const folders: string[] = [];
  let service: RunningService;
  let app: RunningApp;
  const newFolder = () => {
    const folder = mkdtempSync(join(tmpdir(), "nobra-invoices-"));
    folders.push(folder);
    return folder;
  };

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", {
      collections: {
        bookings: [WEDDING, LONG],
        addOns: ADD_ONS,
        clients: [NO_EMAIL_CLIENT],
      },
    });
    app = await launchApp({ home });
    await signInDirectly(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    for (const folder of folders)
      rmSync(folder, { recursive: true, force: true });
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("saves the invoice as a one-page A4 PDF in Inter with the booking's figures", async () => {
    await openBooking(app, WEDDING._id);
    await shoot(app, "invoices-detail");
    const folder = newFolder();
    await share(app, "Download invoice");
    await chooseFolder(folder);
    await toast(app, "Invoice downloaded");
    const stored = await serviceBooking(WEDDING._id);
    assert.ok(stored.invoiceSharedAt, "downloading shares the invoice");
    const file = join(folder, `${String(stored.invoiceNumber)}.pdf`);
    assert.ok(existsSync(file), `${file} is saved`);

    const info = (await run("pdfinfo", [file])).stdout;
    assert.match(info, /^Pages:\s+1$/m);
    assert.match(info, /^Page size:\s+595\.28 x 841\.89 pts/m);
    const fonts = (await run("pdffonts", [file])).stdout
      .trim()
      .split("\n")
      .slice(2);
    assert.ok(fonts.length >= 2, "regular and bold");
    for (const line of fonts) {
      assert.match(
        line,
        /^[A-Z]{6}\+Inter-(Regular|Bold)\s.*\byes\s+yes\s+yes\b/,
        line,
      );
    }
    const text = await pdfText(file, "-layout");
    for (const wanted of [
      /Wedding Day\s+€2,400\.00\s+2\s+€4,800\.00/,
      /DISCOUNT \(10%\)\s+−€503\.00/,
      /IVA \(23%\)\s+€1,040\.00/,
      /TOTAL\s+€5,562\.00/,
      /DEPOSIT DUE \(EUR\)/,
      /Pay online now/,
      /Bank transfer/,
      /STUDIO POLICY/,
    ]) {
      assert.match(text, wanted);
    }
    assert.ok(await hasBrandGreen(file), "the green pay button is drawn");
  });

  it("e-mails the invoice with its PDF", async () => {
    await share(app, "Email invoice");
    await toast(app, "Invoice emailed");
    const [sent] = (await control<Row[]>("GET", "/data/sentEmails")).filter(
      (mail) => mail.booking_id === WEDDING._id,
    );
    const pdf = Buffer.from(String(sent.pdf_base64), "base64");
    assert.equal(pdf.subarray(0, 5).toString("latin1"), "%PDF-");
    assert.match(String(sent.pdf_file_name), /^\d+\.pdf$/);
  });

  it("records the deposit, prints the balance, then the receipt after the last payment", async () => {
    await clickButton(
      app.session,
      "Mark Deposit paid",
      '[data-testid="invoice-card"]',
    );
    await app.session.waitFor('[data-testid="record-payment-dialog"]');
    const amount = await app.session.execute<string>(
      `return document.querySelector('[data-testid="record-payment-dialog"] input').value`,
    );
    assert.equal(amount.replace(/,/g, ""), "1669");
    await shoot(app, "invoices-record-payment");
    await clickButton(
      app.session,
      "Confirm",
      '[data-testid="record-payment-dialog"]',
    );
    await toast(app, "Deposit marked paid");
    assert.equal((await serviceBooking(WEDDING._id)).amountPaid, 1669);

    const folder = newFolder();
    await share(app, "Download invoice");
    await chooseFolder(folder);
    await toast(app, "Invoice downloaded");
    const stored = await serviceBooking(WEDDING._id);
    const text = await pdfText(
      join(folder, `${String(stored.invoiceNumber)}.pdf`),
      "-layout",
    );
    assert.match(text, /AMOUNT PAID\s+€1,669\.00/);
    assert.match(text, /BALANCE DUE \(EUR\)\s+€3,893\.00/);

    await clickButton(
      app.session,
      "Mark invoice paid",
      '[data-testid="invoice-card"]',
    );
    await app.session.waitFor('[data-testid="record-payment-dialog"]');
    await clickButton(
      app.session,
      "Confirm",
      '[data-testid="record-payment-dialog"]',
    );
    await toast(app, "Invoice marked paid");
    assert.equal((await serviceBooking(WEDDING._id)).amountPaid, 5562);
    await shoot(app, "invoices-paid");

    const receipts = newFolder();
    await share(app, "Download receipt");
    await chooseFolder(receipts);
    await toast(app, "Receipt downloaded");
    const { token } = await control<{ token: string }>("POST", "/sessions", {
      userId: "user-ana",
    });
    const served = (await (
      await fetch(`${SERVICE_URL}/api/bookings/${WEDDING._id}/receipt-pdf`, {
        headers: { Authorization: `Bearer ${token}` },
      })
    ).json()) as { file_name: string; pdf_base64: string };
    assert.deepEqual(
      readFileSync(join(receipts, served.file_name)),
      Buffer.from(served.pdf_base64, "base64"),
    );
  });

  it("runs a long invoice over pages without writing below the bottom margin", async () => {
    await openBooking(app, LONG._id);
    await share(app, "Email invoice");
    await toast(
      app,
      "No email address on file — add one to the client to email this invoice",
    );
    await shoot(app, "invoices-no-email");

    const folder = newFolder();
    await share(app, "Download invoice");
    await chooseFolder(folder);
    await toast(app, "Invoice downloaded");
    const stored = await serviceBooking(LONG._id);
    const file = join(folder, `${String(stored.invoiceNumber)}.pdf`);
    const bbox = await pdfText(file, "-bbox");
    assert.ok((bbox.match(/<page /g) ?? []).length >= 2, "at least two pages");
    const bottoms = [...bbox.matchAll(/yMax="([\d.]+)"/g)].map((m) =>
      Number(m[1]),
    );
    assert.ok(
      Math.max(...bottoms) <= 842 - 48 + 4,
      `lowest text at ${Math.max(...bottoms)}`,
    );
    const text = await pdfText(file);
    for (const addOn of ADD_ONS)
      assert.ok(text.includes(String(addOn.name)), String(addOn.name));
  });
});

describe("the demo studio's invoices", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService("demo");
    app = await launchApp({ home });
    await signInDirectly(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("bill each shoot's own services, with nothing left over to explain", async () => {
    for (const [id, lines] of [
      ["booking-demo-rui-headshots", [/Headshot Session\s*2 × €140\s*€280/]],
      ["booking-demo-tom-event", [/Event Coverage\s*8 × €275\s*€2,200/]],
      [
        "booking-demo-rui-wedding",
        [
          /Wedding Day\s*€2,400/,
          /Drone Footage/,
          /Extra Hour\s*ADD-ON\s*2 × €150\s*€300/,
        ],
      ],
    ] as const) {
      await openBooking(app, id);
      const invoice = await app.session.execute<string>(
        `return document.querySelector('[data-testid="invoice-card"]').innerText`,
      );
      for (const line of lines)
        assert.match(invoice, line, `${id}: ${invoice}`);
      assert.doesNotMatch(invoice, /Location & fees|€-|-€/, id);
      await shoot(app, `invoices-demo-${id}`);
    }
  });
});
