import { beforeAll, describe, expect, it } from "vitest";
import { setCurrentCurrency } from "../../ui";
import {
  bookingStatusGroup,
  bookingStatusLabel,
  cancelBookingMessage,
  isCancellableStatus,
  pipelineMoveLabel,
  pipelineMoveTargets,
  restoreLabel,
  selectionStageHint,
} from "./status";

beforeAll(() => setCurrentCurrency("USD"));

describe("statuses", () => {
  it.each([
    [
      "pending_studio_approval",
      "upcoming",
      "Needs your approval",
      ["in_progress", "delivered"],
      false,
    ],
    ["active", "upcoming", "Confirmed", ["in_progress", "delivered"], true],
    ["shoot_done", "in_progress", "Shoot done", ["delivered", "upcoming"], true],
    ["completed", "delivered", "Completed", ["in_progress", "upcoming"], true],
    ["declined", "cancelled", "Declined", [], false],
    ["cancelled", "cancelled", "Cancelled", [], false],
    ["on_hold_for_now", null, "on hold for now", [], true],
    ["constructor", null, "constructor", [], true],
  ])("%s", (status, group, label, targets, cancellable) => {
    expect(bookingStatusGroup(status)).toBe(group);
    expect(bookingStatusLabel(status)).toBe(label);
    expect(pipelineMoveTargets(status)).toEqual(targets);
    expect(isCancellableStatus(status)).toBe(cancellable);
  });

  it("labels an active booking with its deposit outstanding", () => {
    expect(bookingStatusLabel("active", true)).toBe("Awaiting deposit");
    expect(isCancellableStatus(undefined)).toBe(false);
  });

  it.each([
    ["active", "in_progress", "Mark shoot as done"],
    ["active", "delivered", "Mark as delivered"],
    ["edited", "delivered", "Mark as delivered"],
    ["delivered", "in_progress", "Move back to In progress"],
    ["delivered", "upcoming", "Move back to Upcoming"],
    ["edited", "upcoming", "Move back to Upcoming"],
    ["cancelled", "upcoming", "Move to Upcoming"],
    ["mystery", "delivered", "Move to Delivered"],
  ] as const)("moving %s to %s reads %s", (status, target, label) => {
    expect(pipelineMoveLabel(status, target)).toBe(label);
  });

  it("restores to a group by its label", () => {
    expect(restoreLabel("in_progress")).toBe("Restore to In progress");
  });

  it("hints at the selection stage", () => {
    expect(selectionStageHint({ status: "active" })).toBeNull();
    expect(selectionStageHint({ status: "in_selection", events: [{}] })).toEqual({
      message: "Client is reviewing their gallery",
      createGallery: false,
    });
    expect(selectionStageHint({ status: "in_selection" })?.createGallery).toBe(true);
  });
});

describe("cancel confirmation", () => {
  it.each([
    [
      { basePrice: 50000 },
      "This booking will be marked as cancelled. You can restore it later from the Cancelled tab.",
    ],
    [
      { basePrice: 50000, amountPaid: 20000 },
      "$20,000 was collected ($30,000 still outstanding). Cancelling does not refund the client — handle any refund outside Nobra. The client will lose access to the invoice link and gallery. You can restore this booking later from the Cancelled tab.",
    ],
    [{ basePrice: 500, amountPaid: 500 }, /^\$500 was collected in full\. Cancelling/],
  ])("for %o", (booking, expected) => {
    if (typeof expected === "string") expect(cancelBookingMessage(booking)).toBe(expected);
    else expect(cancelBookingMessage(booking)).toMatch(expected);
  });
});
