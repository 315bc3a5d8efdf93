import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, useService } from "./helpers.ts";

const service = useService();
let token = "";

const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  const pair = (await control(service.current, "POST", "/sessions", {
    userId: "user-ana",
  })) as { token: string };
  token = pair.token;
});

async function bucketBalance(id: string): Promise<number | undefined> {
  const { buckets } = (await call("GET", "/money/allocation-buckets")).body as {
    buckets: { id: string; balance: number }[];
  };
  return buckets.find((b) => b.id === id)?.balance;
}

describe("money set aside", () => {
  it("fills a 20% bucket from a payment, once for a first-payment rule", async () => {
    const bucket = (await call("POST", "/money/allocation-buckets", { name: "VAT", color: null }))
      .body as { id: string };
    const rule = (body: Record<string, unknown>) =>
      call("POST", "/money/allocation-rules", { bucket_id: bucket.id, active: true, ...body });
    assert.equal(
      (await rule({ amount_type: "percentage", trigger: "every_payment", value: 20 })).status,
      400,
      "a percentage above 1 is refused",
    );
    const every = await rule({
      amount_type: "percentage",
      trigger: "every_payment",
      value: 0.2,
    });
    assert.equal(every.status, 201);
    assert.equal(every.body.value, 0.2);
    await rule({ amount_type: "fixed", trigger: "first_payment", value: 500 });
    const booking = await call("POST", "/bookings", {
      clientId: "client-lena",
      client: {},
      services: [{ id: "svc-portrait" }],
      addOns: [],
      title: "Lena — Campaign",
      eventDate: "2027-08-01",
      amounts: { clientTotal: 300000 },
    });
    const pay = () =>
      call("POST", `/bookings/${booking.body._id}/record-payment`, {
        type: "balance",
        amount: 100000,
        method: "bank_transfer",
      });
    assert.equal((await pay()).status, 200);
    assert.equal(await bucketBalance(bucket.id), 20000 + 500);
    await pay();
    assert.equal(await bucketBalance(bucket.id), 40000 + 500);
  });

  it("logs every withdrawal as an expense, with or without a category", async () => {
    const out = await call("POST", "/money/allocation-buckets/bucket-tax/withdraw", {
      amount: 900,
    });
    assert.equal(out.status, 200);
    assert.equal(await bucketBalance("bucket-tax"), 0);
    const { expenses } = (await call("GET", "/money/expenses")).body as {
      expenses: { title: string; amount: number }[];
    };
    assert.ok(expenses.some((e) => e.title === "From Tax" && e.amount === 900));
    const { transactions } = (await call("GET", "/money/allocation-transactions")).body as {
      transactions: { type: string; bucket_name: string }[];
    };
    assert.equal(transactions[0].type, "withdrawal");
    assert.equal(transactions[0].bucket_name, "Tax");
  });
});

describe("money report", () => {
  const report = (query: string) =>
    call("GET", `/money/report?from=2026-07-01&to=2026-12-31&${query}`);

  it("answers a PDF and one CSV per section, narrowed by its filters", async () => {
    const both = await report("include=income,expenses&format=both&scope=studio");
    assert.equal(both.status, 200);
    const files = both.body.files as { file_name: string; content_base64: string }[];
    assert.deepEqual(
      files.map((f) => f.file_name),
      [
        "money-report-2026-07-01-to-2026-12-31.pdf",
        "money-in-2026-07-01-to-2026-12-31.csv",
        "money-out-2026-07-01-to-2026-12-31.csv",
      ],
    );
    const pdf = Buffer.from(files[0].content_base64, "base64").toString("latin1");
    assert.match(pdf, /^%PDF-1\.4/);
    assert.match(pdf, /%%EOF\n$/);
    const out = Buffer.from(files[2].content_base64, "base64").toString("utf8");
    assert.match(out, /Studio rent/);
    assert.doesNotMatch(out, /Second shooter/, "a job cost is left out of studio costs");

    const csvOnly = (await report("include=buckets&format=csv")).body.files as {
      file_name: string;
    }[];
    assert.deepEqual(
      csvOnly.map((f) => f.file_name),
      ["set-aside-2026-07-01-to-2026-12-31.csv"],
    );
    assert.equal((await report("include=&format=pdf")).status, 400);
  });
});
