import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, useService } from "./helpers.ts";

const service = useService();
let token = "";

async function as(userId = "user-ana"): Promise<string> {
  const pair = (await control(service.current, "POST", "/sessions", { userId })) as {
    token: string;
  };
  return pair.token;
}

const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = await as();
});

describe("bookings", () => {
  it("reads a created booking back and moves it between pipeline groups", async () => {
    const created = await call("POST", "/bookings", {
      clientId: "client-lena",
      client: {},
      services: [{ id: "svc-portrait" }],
      addOns: [],
      title: "Lena — Family",
      eventDate: "2027-08-01",
      paymentMode: "pay_now",
    });
    assert.equal(created.status, 201);
    const id = created.body._id;
    const read = await call("GET", `/bookings/${id}`);
    assert.equal(read.body.title, "Lena — Family");
    assert.equal(read.body.clientId.name, "Lena Vogel");
    assert.equal(read.body.totalAmount, 350);

    const inGroup = async (group: string) =>
      ((await call("GET", `/bookings?group=${group}`)).body as { _id: string }[]).some(
        (b) => b._id === id,
      );
    assert.equal(await inGroup("upcoming"), true);
    const moved = await call("PATCH", `/bookings/${id}/status`, { group: "in_progress" });
    assert.equal(moved.body.status, "in_selection");
    assert.equal(await inGroup("upcoming"), false);
    assert.equal(await inGroup("in_progress"), true);
    assert.equal((await call("PATCH", `/bookings/${id}/status`, { group: "later" })).status, 400);
  });

  it("refuses an overlapping time on the same calendar unless asked to allow it", async () => {
    const slot = {
      title: "Clash",
      calendarId: "cal-main",
      eventDate: "2027-06-12",
      eventTime: "17:00",
      eventEndTime: "19:00",
    };
    const refused = await call("POST", "/bookings", slot);
    assert.equal(refused.status, 409);
    assert.match(refused.body.error, /overlaps “Maria — Wedding”/);
    assert.equal((await call("POST", "/bookings", { ...slot, allowConflict: true })).status, 201);
    const later = await call("POST", "/bookings", {
      ...slot,
      eventTime: "18:00",
      eventEndTime: "20:00",
      calendarId: "cal-studio",
    });
    assert.equal(later.status, 201);
  });

  it("raises the paid amount on a recorded payment and fills the set-aside bucket", async () => {
    const paid = await call("POST", "/bookings/booking-active/record-payment", {
      type: "balance",
      amount: 400,
      method: "bank_transfer",
    });
    assert.equal(paid.status, 200);
    assert.equal(paid.body.amountPaid, 1120);
    assert.equal(paid.body.paymentStatus, "partial");
    const buckets = (await call("GET", "/money/allocation-buckets")).body.buckets as {
      id: string;
      balance: number;
    }[];
    assert.equal(buckets.find((b) => b.id === "bucket-tax")?.balance, 1000);
    const client = await call("GET", "/clients/client-maria");
    assert.equal(client.body.totalRevenue, 720 + 400 + 2400 + 350);

    await call("POST", "/bookings/booking-active/cancel");
    const afterCancel = await call("POST", "/bookings/booking-active/record-payment", {
      type: "balance",
      amount: 10,
      method: "cash",
    });
    assert.equal(afterCancel.status, 409);
  });

  it("shows another studio's shared booking but keeps its money to that studio", async () => {
    const shared = await call("GET", "/bookings/booking-marsh-elopement");
    assert.equal(shared.status, 200);
    assert.equal(shared.body.isShared, true);
    assert.equal(shared.body.owner_name, "Cleo Marsh");
    const pay = await call("POST", "/bookings/booking-marsh-elopement/record-payment", {
      type: "balance",
      amount: 10,
      method: "cash",
    });
    assert.equal(pay.status, 403);
    const ben = await as("user-ben");
    const hidden = await api(service.current, "GET", "/bookings/booking-active", { token: ben });
    assert.equal(hidden.status, 404);
  });

  it("lets a member who may create bookings manage the ones they made for the studio", async () => {
    const made = await call("POST", "/bookings", {
      studioMembershipId: "membership-marsh-ana",
      clientId: "client-rui",
      services: [{ id: "svc-marsh-elopement" }],
      addOns: [],
      title: "Rui — Portraits",
      eventDate: "2027-09-01",
    });
    assert.equal(made.status, 201);
    const id = made.body._id;
    assert.equal(made.body.access.is_owner, true);
    const edited = await call("PATCH", `/bookings/${id}`, {
      addOns: [{ id: "addon-marsh-prints" }],
    });
    assert.equal(edited.status, 200);
    assert.equal(edited.body.totalAmount, 1320);
    assert.equal(
      (await call("POST", `/bookings/${id}/extra-deliverable-invoices`, { price: 0 })).status,
      201,
    );
    // The studio's own bookings stay its owner's to change, and the rule follows the right.
    const theirs = await call("PATCH", "/bookings/booking-marsh-elopement", { title: "x" });
    assert.equal(theirs.status, 403);
    const [membership] = (await control(service.current, "GET", "/data/memberships")) as {
      default_permissions: Record<string, boolean>;
    }[];
    membership.default_permissions.can_create_bookings = false;
    await control(service.current, "POST", "/seed", { collections: { memberships: [membership] } });
    const refused = await call("PATCH", `/bookings/${id}`, { title: "y" });
    assert.equal(refused.status, 403);
    assert.equal((await call("GET", `/bookings/${id}`)).body.access.is_owner, false);
  });

  it("suggests overtime with the studio's extra hour, rounded as the studio says", async () => {
    const booking = {
      _id: "booking-long",
      owner_id: "user-ana",
      userId: "user-ana",
      title: "Long portraits",
      status: "active",
      serviceIds: ["svc-portrait"],
      addOnIds: [],
      eventTime: "10:00",
      eventHours: 2.25,
    };
    await control(service.current, "POST", "/seed", { collections: { bookings: [booking] } });
    const cases: [string, number, number][] = [
      ["up", 1, 150],
      ["exact", 0.75, 113],
    ];
    for (const [rounding, quantity, amount] of cases) {
      await call("PATCH", "/money/tax-settings", { overtime_rounding: rounding });
      const answer = await call("GET", "/bookings/booking-long/quote-suggestions");
      const [suggestion] = answer.body.suggestions;
      assert.equal(suggestion.addOnId, "addon-extra-hour", rounding);
      assert.equal(suggestion.quantity, quantity, rounding);
      assert.equal(suggestion.amount, amount, rounding);
    }
  });
});

describe("deletes", () => {
  it("answer 204 and the record is gone; a client who still owes is kept", async () => {
    assert.equal((await call("DELETE", "/clients/client-noor")).status, 204);
    assert.equal((await call("GET", "/clients/client-noor")).status, 404);
    assert.equal((await call("DELETE", "/clients/client-noor")).status, 404);
    const owing = await call("DELETE", "/clients/client-tom");
    assert.equal(owing.status, 409);
    assert.equal((await call("DELETE", "/bookings/booking-delivered/moments")).status, 204);
    assert.deepEqual((await call("GET", "/bookings/booking-delivered/moments")).body, {
      moments: null,
    });
    assert.equal((await call("DELETE", "/calendars/cal-main")).status, 409);
  });
});

describe("payment settings in either spelling", () => {
  it("keeps one currency: a typed other currency or a region's replaces the stored one", async () => {
    for (const [change, currency] of [
      [{ currencyCode: "CHF" }, "CHF"],
      [{ currency_code: "GBP" }, "GBP"],
      [{ payoutRegion: "KE" }, "KES"],
    ] as const) {
      const saved = await call("PATCH", "/money/payment-settings", change);
      assert.equal(saved.status, 200);
      assert.equal(saved.body.currency_code, currency);
      assert.equal("currencyCode" in saved.body, false);
      assert.equal((await call("GET", "/money/payment-settings")).body.currency_code, currency);
    }
  });
});

describe("payout details", () => {
  it("need the e-mailed one-time code, which the log never shows", async () => {
    const change = { payoutBankName: "Banco Novo" };
    const asked = await call("PATCH", "/money/payment-settings", change);
    assert.equal(asked.status, 403);
    assert.equal(asked.body.code, "PAYOUT_OTP_REQUIRED");
    assert.equal(asked.body.emailHint, "a***@northlight.test");
    assert.equal(
      (await call("PATCH", "/money/payment-settings", { payoutRegion: "KE" })).status,
      200,
    );

    await call("POST", "/money/payment-settings/payout-otp");
    const [otp] = (await control(service.current, "GET", "/data/payoutOtps")) as { code: string }[];
    assert.match(otp.code, /^\d{6}$/);
    assert.equal(
      (await call("PATCH", "/money/payment-settings", { ...change, payoutOtp: "000000x" })).status,
      403,
    );
    const saved = await call("PATCH", "/money/payment-settings", {
      ...change,
      payoutOtp: otp.code,
    });
    assert.equal(saved.status, 200);
    // Stored in the spelling the settings already had, not beside it.
    assert.equal(saved.body.payout_bank_name, "Banco Novo");
    assert.equal("payoutBankName" in saved.body, false);
    // The code is spent.
    assert.equal(
      (await call("PATCH", "/money/payment-settings", { ...change, payoutOtp: otp.code })).status,
      403,
    );

    const log = (await control(service.current, "GET", "/log")) as {
      body?: Record<string, unknown>;
    }[];
    const bodies = JSON.stringify(log.map((e) => e.body));
    assert.ok(!bodies.includes(otp.code));
  });
});

describe("integrations", () => {
  it("connect through a single-use page opened without a token", async () => {
    const connect = await call("GET", "/integrations/whatsapp/connect?redirect_scheme=desktop");
    const page = await fetch(connect.body.url, { redirect: "manual" });
    assert.equal(page.status, 302);
    assert.equal(page.headers.get("location"), "nobra://integrations/whatsapp/connected");
    const list = (await call("GET", "/integrations")).body as {
      platform: string;
      isConnected: boolean;
    }[];
    assert.equal(list.find((i) => i.platform === "whatsapp")?.isConnected, true);
    assert.equal((await fetch(connect.body.url, { redirect: "manual" })).status, 400);
    assert.equal(
      (await call("GET", "/integrations/whatsapp/connect?redirect_scheme=web")).status,
      400,
    );
  });
});

describe("uploads", () => {
  it("add the completed files the storage holds to their gallery", async () => {
    const presigned = await call("POST", "/uploads/presign", {
      booking_id: "booking-in-selection",
      event_name: "Second look",
      upload_type: "proofs",
      files: [
        { name: "A 1.jpg", size: 3, mime_type: "image/jpeg" },
        { name: "B.jpg", size: 3, mime_type: "image/jpeg" },
        { name: "notes.txt", size: 10, mime_type: "text/plain" },
      ],
    });
    assert.equal(presigned.status, 200);
    assert.deepEqual(presigned.body.rejected_files, [
      { name: "notes.txt", error: "Only photos and videos can be uploaded" },
    ]);
    const [file, unsent] = presigned.body.files as { storage_key: string; presigned_url: string }[];
    assert.match(file.presigned_url, /signature=/);
    const put = await fetch(file.presigned_url, { method: "PUT", body: "abc" });
    assert.equal(put.status, 200);
    const uploadId = presigned.body.upload_id;
    const done = await call("POST", "/uploads/complete", {
      upload_id: uploadId,
      file_count: 2,
      completed_files: [file.storage_key, unsent.storage_key],
      file_metadata: [{ storage_key: file.storage_key, file_name: "A 1.jpg", width: 3 }],
    });
    assert.equal(done.status, 204);
    const gallery = await call("GET", `/selections/${presigned.body.event_id}`);
    assert.deepEqual(
      (gallery.body.files as { file_name: string }[]).map((f) => f.file_name),
      ["A 1.jpg"],
    );
    const check = await call("POST", "/uploads/files/check", {
      upload_id: uploadId,
      files: [
        { storage_key: file.storage_key, size: 3 },
        { storage_key: unsent.storage_key, size: 3 },
      ],
    });
    assert.deepEqual(check.body.uploaded, [file.storage_key]);
    const other = await as("user-ben");
    const stolen = await api(service.current, "POST", "/uploads/files/check", {
      token: other,
      body: { upload_id: uploadId, files: [] },
    });
    assert.equal(stolen.status, 404);
  });
});

describe("invitations", () => {
  it("accepting makes a studio membership; declining reads as revoked", async () => {
    assert.equal(
      (await call("GET", "/team-members/invites/invite-harbour/state")).body.status,
      "pending",
    );
    const accepted = await call("POST", "/team-members/invites/invite-harbour/accept");
    assert.equal(accepted.status, 200);
    const memberships = (await call("GET", "/team-members/memberships")).body as {
      studio_name: string;
    }[];
    assert.deepEqual(
      memberships.map((m) => m.studio_name),
      ["Marsh & Field", "Harbour Frames"],
    );
    assert.equal(
      (await call("GET", "/team-members/invites/invite-harbour/state")).body.status,
      "active",
    );

    await control(service.current, "POST", "/reset");
    token = await as();
    assert.equal((await call("POST", "/team-members/invites/invite-harbour/decline")).status, 204);
    assert.equal(
      (await call("GET", "/team-members/invites/invite-harbour/state")).body.status,
      "revoked",
    );
    assert.equal((await call("POST", "/team-members/invites/invite-harbour/accept")).status, 409);
  });
});

describe("multipart requests", () => {
  it("finish the first-run set-up from a form", async () => {
    const form = new FormData();
    form.append("studioName", " Ben Okafor Photo ");
    form.append("studioLocation", "Lagos");
    const ben = await as("user-ben");
    const response = await fetch(`${service.current.apiBase}/onboarding/complete`, {
      method: "POST",
      headers: { Authorization: `Bearer ${ben}` },
      body: form,
    });
    assert.equal(response.status, 200);
    const me = await api(service.current, "GET", "/me", { token: ben });
    assert.equal(me.body.studioName, "Ben Okafor Photo");
    assert.equal(me.body.onboardingCompleted, true);
    assert.deepEqual(await control(service.current, "GET", "/data/onboardingForms"), [
      { owner_id: "user-ben", studioName: " Ben Okafor Photo ", studioLocation: "Lagos" },
    ]);
    const empty = await fetch(`${service.current.apiBase}/extract/rate-card`, {
      method: "POST",
      headers: { Authorization: `Bearer ${ben}` },
      body: new FormData(),
    });
    assert.equal(empty.status, 400);
  });
});

describe("the request log", () => {
  it("marks paths no route takes, and logs refusals raised inside a route", async () => {
    await call("GET", "/no-such-thing");
    await call("GET", "/clients/nobody");
    const log = (await control(service.current, "GET", "/log")) as {
      path: string;
      status: number;
      handled: boolean;
    }[];
    assert.deepEqual(
      log.map((e) => [e.path, e.status, e.handled]),
      [
        ["/api/no-such-thing", 404, false],
        ["/api/clients/nobody", 404, true],
      ],
    );
  });
});
