import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, useService } from "./helpers.ts";

const service = useService();
let token = "";

const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  const pair = (await control(service.current, "POST", "/sessions", { userId: "user-ana" })) as {
    token: string;
  };
  token = pair.token;
});

async function extract(files: { name: string; type: string; size?: number }[]) {
  const form = new FormData();
  for (const file of files) {
    form.append("file", new Blob([new Uint8Array(file.size ?? 8)], { type: file.type }), file.name);
  }
  const response = await fetch(`${service.current.apiBase}/extract/rate-card`, {
    method: "POST",
    headers: { Authorization: `Bearer ${token}` },
    body: form,
  });
  return { status: response.status, body: await response.json() };
}

describe("the catalog", () => {
  it("archives a package that bookings use and deletes one they do not", async () => {
    const used = await call("DELETE", "/services/svc-portrait");
    assert.equal(used.status, 200);
    assert.equal(used.body.archived, true);
    const listed = (await call("GET", "/services")).body as { _id: string; isActive: boolean }[];
    assert.equal(listed.find((s) => s._id === "svc-portrait")?.isActive, false);

    const created = await call("POST", "/services", { name: "Mini", basePrice: 90 });
    assert.equal((await call("DELETE", `/services/${created.body._id}`)).status, 204);
    assert.equal((await call("PATCH", `/services/${created.body._id}`, { name: "x" })).status, 404);
  });

  it("clears a description sent as null", async () => {
    const created = await call("POST", "/services", {
      name: "Mini",
      basePrice: 90,
      description: "Old",
    });
    const patched = await call("PATCH", `/services/${created.body._id}`, { description: null });
    assert.equal(patched.body.description, null);
  });
});

describe("reading a rate card", () => {
  for (const [what, files, status] of [
    [
      "21 files",
      Array.from({ length: 21 }, (_, i) => ({ name: `s${i}.png`, type: "image/png" })),
      400,
    ],
    ["a HEIC photo", [{ name: "card.heic", type: "image/heic" }], 415],
    [
      "a file over 20 MB",
      [{ name: "big.png", type: "image/png", size: 20 * 1024 * 1024 + 1 }],
      413,
    ],
  ] as const) {
    it(`refuses ${what}`, async () => {
      assert.equal((await extract([...files])).status, status);
    });
  }

  it("reads spaces with tiers from a studio sheet and packages from a photo sheet", async () => {
    const { status, body } = await extract([
      { name: "cyc-studio.png", type: "image/png" },
      { name: "portraits.png", type: "image/png" },
    ]);
    assert.equal(status, 200);
    assert.equal(body.documentType, "mixed");
    assert.equal(body.currency, "EUR");
    assert.deepEqual(
      body.resources.map((r: { name: string; tiers: unknown[] }) => [r.name, r.tiers.length]),
      [["Cyc Studio", 2]],
    );
    assert.deepEqual(
      body.services.map((s: { name: string }) => s.name),
      ["portraits session"],
    );
    assert.ok(body.pricingRules.length >= 2);
  });
});

describe("saving a rate card", () => {
  it("makes one rental per tier, keeps the rules on the account and skips exact repeats", async () => {
    const { body: extraction } = await extract([{ name: "loft-studio.png", type: "image/png" }]);
    const kept = {
      services: [{ name: "Headshots", basePrice: 200, durationMinutes: 30, description: null }],
      addOns: [
        { name: "Extra hour", price: 150 },
        { name: "Prints", price: 40 },
      ],
      resources: extraction.resources,
      pricingRules: extraction.pricingRules,
      currency: extraction.currency,
    };
    const first = await call("POST", "/extract/save", kept);
    assert.equal(first.status, 200);
    assert.deepEqual(
      [first.body.services.length, first.body.addOns.length, first.body.rentals.length],
      [1, 1, 2],
    );
    assert.deepEqual(
      first.body.rentals.map((r: { name: string; resourceName: string; tierLabel: string }) => [
        r.name,
        r.resourceName,
        r.tierLabel,
      ]),
      [
        ["Loft Studio · 2 hours", "Loft Studio", "2 hours"],
        ["Loft Studio · Full day", "Loft Studio", "Full day"],
      ],
    );
    const me = await call("GET", "/me");
    assert.equal(me.body.pricingRules.length, extraction.pricingRules.length);

    const again = await call("POST", "/extract/save", kept);
    assert.deepEqual(
      [
        again.body.services.length,
        again.body.addOns.length,
        again.body.rentals.length,
        again.body.pricingRules.length,
      ],
      [0, 0, 0, 0],
    );
    assert.equal(
      (await call("GET", "/me")).body.pricingRules.length,
      extraction.pricingRules.length,
    );
  });
});

describe("tax settings", () => {
  it("take only up or exact as the overtime rounding", async () => {
    assert.equal(
      (await call("PATCH", "/money/tax-settings", { overtime_rounding: "none" })).status,
      400,
    );
    const saved = await call("PATCH", "/money/tax-settings", { overtime_rounding: "exact" });
    assert.equal(saved.body.overtime_rounding, "exact");
  });
});

describe("rate card links", () => {
  it("share extras alone and name what they include", async () => {
    const extrasOnly = await call("POST", "/me/rate-card-shares", {
      serviceIds: [],
      addOnIds: ["addon-album"],
      pricesVisible: true,
    });
    assert.equal(extrasOnly.status, 201);
    assert.deepEqual(
      extrasOnly.body.add_ons.map((a: { name: string }) => a.name),
      ["Printed album"],
    );
    const both = await call("POST", "/me/rate-card-shares", {
      serviceIds: ["svc-portrait"],
      addOnIds: [],
      pricesVisible: false,
    });
    assert.equal(both.body.services[0].name.length > 0, true);
    const empty = await call("POST", "/me/rate-card-shares", { serviceIds: [], addOnIds: [] });
    assert.equal(empty.status, 400);
  });
});
