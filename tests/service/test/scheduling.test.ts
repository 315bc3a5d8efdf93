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

describe("availability", () => {
  const refused = [
    { durationMinutes: 4 },
    { durationMinutes: 30.5 },
    { minNoticeHours: -1 },
    { minNoticeHours: 1.5 },
    { maxAdvanceDays: 0 },
    { bufferMinutes: -5 },
    { bufferMinutes: "10" },
    { selfServeDepositPercent: 0 },
    { selfServeDepositPercent: 100 },
    { selfServeDepositPercent: 12.5 },
    { timezone: "Mars/Olympus" },
    { timezone: 3 },
  ];
  for (const change of refused) {
    it(`refuses ${JSON.stringify(change)} and keeps the stored record`, async () => {
      const before = (await call("GET", "/scheduling/availability")).body;
      const answer = await call("PUT", "/scheduling/availability", change);
      assert.equal(answer.status, 400);
      assert.deepEqual((await call("GET", "/scheduling/availability")).body, before);
    });
  }

  it("saves whole numbers at their lower bounds, a deposit in range and a known zone", async () => {
    const change = {
      durationMinutes: 5,
      minNoticeHours: 0,
      maxAdvanceDays: 1,
      bufferMinutes: 0,
      selfServeDepositPercent: 99,
      timezone: "Asia/Dubai",
    };
    const answer = await call("PUT", "/scheduling/availability", change);
    assert.equal(answer.status, 200);
    assert.deepEqual({ ...answer.body, ...change }, answer.body);
    const cleared = await call("PUT", "/scheduling/availability", {
      selfServeDepositPercent: null,
      timezone: null,
    });
    assert.equal(cleared.body.selfServeDepositPercent, null);
    assert.equal(cleared.body.timezone, null);
  });
});

describe("calendar integrations", () => {
  const platformOf = async (key: string) =>
    (
      (await call("GET", "/integrations")).body as { platform: string; isConnected: boolean }[]
    ).find((i) => i.platform === key);

  it("lists calendars under their underscore keys and connects them through the hyphen paths", async () => {
    assert.equal((await platformOf("google_calendar"))?.isConnected, false);
    assert.equal(await platformOf("google-calendar"), undefined);
    const { url } = (
      await call("GET", "/integrations/google-calendar/connect?redirect_scheme=desktop")
    ).body as { url: string };
    const visit = await fetch(url, { redirect: "manual" });
    assert.equal(visit.status, 302);
    assert.equal((await platformOf("google_calendar"))?.isConnected, true);
    assert.equal((await call("POST", "/integrations/google-calendar/disconnect")).status, 204);
    assert.equal((await platformOf("google_calendar"))?.isConnected, false);
  });

  it("pausing a calendar without a channel record makes one instead of refusing", async () => {
    const paused = await call("PATCH", "/integrations/microsoft_calendar/pause", { hidden: true });
    assert.equal(paused.status, 200);
    const channel = (paused.body.channels as { platform: string; enabled: boolean }[]).find(
      (c) => c.platform === "microsoft_calendar",
    );
    assert.equal(channel?.enabled, false);
    const resumed = await call("PATCH", "/integrations/microsoft_calendar/pause", {
      hidden: false,
    });
    const channels = resumed.body.channels as { platform: string; enabled: boolean }[];
    assert.equal(channels.filter((c) => c.platform === "microsoft_calendar").length, 1);
    assert.equal(channels.find((c) => c.platform === "microsoft_calendar")?.enabled, true);
    assert.equal((await call("PATCH", "/integrations/fax/pause", { hidden: true })).status, 404);
  });
});
