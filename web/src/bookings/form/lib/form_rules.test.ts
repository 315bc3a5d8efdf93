import { describe, expect, it } from "vitest";
import type { TeamMember } from "../../../lib";
import { readCreateBookingDraft } from "./draft";
import {
  draftOf,
  followEndTime,
  followHeadcount,
  freshStart,
  startFromDraft,
  startFromSuggestion,
  type StartInput,
} from "./form_rules";
import { keepAssignable, memberReason, ownEntryId, teamOptions } from "./team";

const portrait = { _id: "p", name: "Portrait", durationMinutes: 90 };
const studio = { _id: "s", name: "Studio A", durationMinutes: 60, includedHeadcount: 4 };
const allDay = { _id: "d", name: "Day hire", isAllDay: true, includedHeadcount: 10 };

describe("the end time follows the packages", () => {
  it.each([
    ["computes an empty end", "10:00", [portrait], "", false, "11:30", true],
    ["recomputes a computed end", "12:00", [portrait], "11:30", true, "13:30", true],
    ["keeps a typed end", "10:00", [portrait], "17:00", false, "17:00", false],
    ["clears a computed end without a start", "", [portrait], "11:30", true, "", false],
    ["clears the end for an all-day package", "10:00", [allDay], "17:00", false, "", false],
    ["keeps the rest of the day", "10:00", [allDay], "23:59", false, "23:59", false],
    [
      "counts quantities, wrapping past midnight",
      "23:00",
      [{ ...portrait, quantity: 2 }],
      "",
      false,
      "02:00",
      true,
    ],
  ])("%s", (_, start, chosen, end, computed, expectedEnd, expectedComputed) => {
    expect(followEndTime(start, chosen, { eventEndTime: end, endTimeComputed: computed })).toEqual({
      eventEndTime: expectedEnd,
      endTimeComputed: expectedComputed,
    });
  });
});

describe("the headcount follows the chosen packages", () => {
  const services = [portrait, studio, allDay];
  it.each([
    ["first choice takes the included count", [], ["s"], "", "4"],
    ["first choice keeps a typed count", [], ["s"], "7", "7"],
    ["another change resets to the included count", ["s"], ["s", "d"], "7", "14"],
    ["nothing included leaves it empty", ["s"], ["p"], "4", ""],
  ])("%s", (_, before, after, headcount, expected) => {
    expect(followHeadcount(before, after, headcount, services)).toBe(expected);
  });
});

const input: StartInput = {
  intent: "photography",
  clientName: "Maria Santos",
  activeServices: [portrait],
  addOnIds: new Set(["a1"]),
  lastDepositPercent: 30,
  lastEventLocation: "Studio A",
};

describe("how the form starts", () => {
  it("afresh: the only package, the default title and the last deposit percent", () => {
    const start = freshStart(input);
    expect(start.state).toMatchObject({
      serviceIds: ["p"],
      title: "Booking for Maria Santos",
      depositPercent: 30,
      location: "",
    });
    expect([start.showDiscountAmount, start.showDepositAmount, start.resumed]).toEqual([
      true,
      true,
      false,
    ]);
    expect(freshStart({ ...input, intent: "studio_event" }).state.location).toBe("Studio A");
  });

  it("from a draft it wrote, saying so only when the draft holds something", () => {
    const start = freshStart(input);
    const edited = { ...start.state, title: "Engagement", fixedDeposit: "200" };
    const storage = new Map<string, string>();
    const fake = { getItem: (k: string) => storage.get(k) ?? null } as Storage;
    storage.set("k", JSON.stringify({ ...draftOf(edited, "photography", 2), schemaVersion: 5 }));
    const resumed = startFromDraft(readCreateBookingDraft(fake, "k")!, input);
    expect(resumed.state).toMatchObject({ title: "Engagement", fixedDeposit: "200" });
    expect([resumed.resumed, resumed.step, resumed.showDepositAmount]).toEqual([true, 2, true]);

    storage.set(
      "k",
      JSON.stringify({
        ...draftOf({ ...start.state, serviceIds: [] }, "photography"),
        schemaVersion: 5,
      }),
    );
    expect(startFromDraft(readCreateBookingDraft(fake, "k")!, input).resumed).toBe(false);
  });

  it.each([
    [{ depositType: "fixed", depositAmount: 500 }, { fixedDeposit: "500" }],
    [{ depositPercent: 50 }, { depositPercent: 50, fixedDeposit: "" }],
    [{ discountType: "percent", discountPercent: 10 }, { discountPercent: 10 }],
    [{ discountAmount: 75 }, { fixedDiscount: "75" }],
    [
      { detectedServiceIds: ["gone"], detectedAddOnIds: ["a1", "gone"], suggestedTitle: "Wedding" },
      { serviceIds: ["p"], addOnIds: ["a1"], title: "Wedding" },
    ],
  ])("from a lead's suggestion %j", (suggestion, expected) => {
    expect(startFromSuggestion(suggestion, input).state).toMatchObject(expected);
  });
});

const member = (id: string, userId: string, canManageCalendar = true): TeamMember => ({
  id,
  invite_email: `${id}@team.test`,
  display_name: id,
  status: "active",
  member_user_id: userId,
  default_permissions: { canManageCalendar },
});

describe("the team of a studio event", () => {
  const self = { userId: "u-me", name: "Ana", avatarUrl: null };

  it("gives the reasons a member cannot be chosen", () => {
    expect(memberReason(member("m1", "u1", false), null)).toBe("no calendar access");
    expect(memberReason(member("m1", "u1"), ["m2"])).toBe("no access to this calendar");
    expect(memberReason(member("m1", "u1"), ["m1"])).toBeNull();
  });

  it("lists another studio's owner first, then the user, then the members", () => {
    const options = teamOptions({
      members: [member("m1", "u1")],
      assignableIds: null,
      self,
      owner: { user_id: "u-owner", name: "Cleo" },
    });
    expect(options.map((entry) => entry.id)).toEqual(["__owner__", "__self__", "m1"]);
    expect(ownEntryId(options, { members: [], assignableIds: null, self, owner: null })).toBe(
      "__self__",
    );
  });

  it("chooses the user's own membership when it is assignable, and drops unassignable ids", () => {
    const members = [member("m-me", "u-me"), member("m2", "u2")];
    const team = { members, assignableIds: ["m-me"], self, owner: null };
    const options = teamOptions(team);
    expect(options.map((entry) => entry.id)).toEqual(["m-me", "m2"]);
    expect(ownEntryId(options, team)).toBe("m-me");
    expect(keepAssignable(["m-me", "m2", "__self__"], options, ["m-me"])).toEqual([
      "m-me",
      "__self__",
    ]);
  });
});
