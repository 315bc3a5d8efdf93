import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { CALENDAR_PRESETS } from "../src/routes/calendars.ts";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();
let token = "";
const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = await sessionToken(service.current);
});

describe("new calendars", () => {
  it("wear the first preset no live calendar wears when no colour is given", async () => {
    const first = (await call("POST", "/calendars", { name: "Hive" })).body.calendar;
    assert.deepEqual(first.color, CALENDAR_PRESETS[0]);
    const second = (await call("POST", "/calendars", { name: "Loft" })).body.calendar;
    assert.deepEqual(second.color, CALENDAR_PRESETS[1]);
    const picked = { solid: "#111111", soft: "#eeeeee", ink: "#000000" };
    const chosen = (await call("POST", "/calendars", { name: "Kit", color: picked })).body.calendar;
    assert.deepEqual(chosen.color, picked);
  });
});

describe("calendar access", () => {
  it("is given only to active team members with calendar access", async () => {
    const refused = await call("POST", "/calendars/cal-studio/members", {
      teamMemberId: "tm-ben",
      role: "editor",
    });
    assert.equal(refused.status, 403);
    const members = (await call("GET", "/calendars/cal-studio/members")).body.members;
    assert.deepEqual(members, []);
    const added = await call("POST", "/calendars/cal-studio/members", {
      teamMemberId: "tm-sofia",
      role: "editor",
    });
    assert.equal(added.status, 201);
  });
});

describe("a membership's timesheet", () => {
  const timesheet = (month: string) =>
    call("GET", `/team-members/memberships/membership-marsh-ana/timesheet?month=${month}`);

  it("answers the own studio's entry shape, and who may add to each calendar", async () => {
    const answer = await timesheet("2027-03");
    assert.equal(answer.status, 200);
    const [entry] = answer.body.days["2027-03-20"];
    assert.equal(entry.id, "booking-marsh-elopement");
    assert.equal(entry.eventTitle, "Elopement");
    assert.equal(entry.clientName, "Rui Costa");
    assert.equal(entry.eventLocation, "Porto");
    assert.equal(entry.totalAmount, 1200);
    assert.equal(entry.amountPaid, 300);
    assert.equal(entry.canOpen, true);
    assert.deepEqual(entry.assigneeTeamMemberIds, []);
    const [calendar] = answer.body.calendars;
    assert.equal(calendar.id, "cal-marsh");
    assert.equal(calendar.can_create_events, true);
    // The studio has not set a currency, so its figures are not priced.
    assert.equal(answer.body.currencyCode, null);
  });

  it("hides a restricted calendar, and its entries, from a member it does not list", async () => {
    const marsh = (
      (await control(service.current, "GET", "/data/calendars")) as {
        id: string;
      }[]
    ).find((c) => c.id === "cal-marsh");
    await control(service.current, "POST", "/seed", {
      collections: { calendars: [{ ...marsh, visibility: "restricted" }] },
    });
    await control(service.current, "POST", "/seed", {
      collections: { calendarMembers: [] },
      replace: true,
    });
    const answer = await timesheet("2027-03");
    assert.deepEqual(answer.body.calendars, []);
    assert.deepEqual(answer.body.days, {});
  });

  it("refuses a month that is not YYYY-MM", async () => {
    assert.equal((await timesheet("2027-3")).status, 400);
  });
});

describe("date overrides", () => {
  const put = (dateOverrides: unknown) =>
    call("PUT", "/scheduling/availability", { dateOverrides });

  it("are refused when they are not real dates of a known kind", async () => {
    const bad: [string, unknown][] = [
      ["not a list", { date: "2027-01-01", type: "blocked" }],
      ["no date", [{ type: "blocked" }]],
      ["a date with a time", [{ date: "2027-01-01T00:00:00Z", type: "blocked" }]],
      ["month 13", [{ date: "2027-13-01", type: "blocked" }]],
      ["unknown type", [{ date: "2027-01-01", type: "closed" }]],
      [
        "calendarIds not a list",
        [{ date: "2027-01-01", type: "blocked", calendarIds: "cal-main" }],
      ],
      [
        "one date blocked twice",
        [
          { date: "2027-01-01", type: "blocked" },
          { date: "2027-01-01", type: "blocked", calendarIds: ["cal-main"] },
        ],
      ],
      ["custom hours without ranges", [{ date: "2027-01-01", type: "custom_hours" }]],
      [
        "a range that ends first",
        [
          {
            date: "2027-01-01",
            type: "custom_hours",
            ranges: [{ startTime: "16:00", endTime: "12:00" }],
          },
        ],
      ],
    ];
    for (const [what, overrides] of bad) assert.equal((await put(overrides)).status, 400, what);
    const kept = (await call("GET", "/scheduling/availability")).body.dateOverrides;
    assert.equal(kept.length, 3);
  });

  it("keep a custom-hours day beside a block on the same date", async () => {
    const overrides = [
      {
        date: "2027-03-10",
        type: "custom_hours",
        ranges: [{ startTime: "12:00", endTime: "16:00" }],
      },
      { date: "2027-03-10", type: "blocked", calendarIds: ["cal-main", "cal-studio"] },
    ];
    const answer = await put(overrides);
    assert.equal(answer.status, 200);
    assert.deepEqual(answer.body.dateOverrides, overrides);
  });
});
