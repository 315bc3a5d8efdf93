// Runs under several time zones (see scripts/test-timezones.sh): comment dates are local times.
import { describe, expect, it } from "vitest";
import type { AlbumComment } from "../../../lib";
import {
  approvalBadgeText,
  approvalNoteLine,
  commentAuthor,
  commentDate,
  earlierRevision,
  swappedToast,
} from "./feedback_text";

const comment = (fields: Partial<AlbumComment>): AlbumComment => ({
  id: "c1",
  status: "open",
  ...fields,
});

describe("the approval badge", () => {
  it.each([
    ["nothing before sharing", false, { status: "approved" }, null],
    ["the version the client approved", true, { status: "approved" }, "Client approved v3"],
    ["changes asked for", true, { status: "changes_requested" }, "Changes requested"],
    ["waiting on the client", true, { status: "pending" }, "Awaiting client"],
    ["waiting before any answer", true, null, "Awaiting client"],
  ])("shows %s", (_, published, approval, label) => {
    expect(approvalBadgeText(published, 3, approval)?.label ?? null).toBe(label);
  });

  it("puts the client's note in its title, quoted", () => {
    const badge = approvalBadgeText(true, 1, { status: "changes_requested", note: "More dog" });
    expect(badge?.title).toBe("“More dog”");
    expect(approvalBadgeText(true, 1, { status: "approved", note: "  " })?.title).toBeUndefined();
  });
});

describe("the approval note", () => {
  it.each([
    ["names the client", { status: "approved", note: "Love it", by_name: "Ada" }, "Ada: “Love it”"],
    ["falls back to Client", { status: "changes_requested", note: "Hm" }, "Client: “Hm”"],
    ["stays hidden while pending", { status: "pending", note: "Later" }, null],
    ["stays hidden without a note", { status: "approved", note: "" }, null],
  ])("%s", (_, approval, line) => {
    expect(approvalNoteLine(approval)).toBe(line);
  });
});

describe("a comment's byline", () => {
  it.each([
    [{ author_name: "Ada", author_email: "ada@example.com" }, "Ada"],
    [{ author_name: " ", author_email: "ada@example.com" }, "ada@example.com"],
    [{}, "Client"],
  ])("names %o as %s", (fields, author) => {
    expect(commentAuthor(comment(fields))).toBe(author);
  });

  it("dates a readable time and leaves an unreadable one out", () => {
    const localAfternoon = new Date(2026, 5, 6, 14, 5).toISOString();
    expect(commentDate(localAfternoon, "en-US")).toMatch(/^Jun 6, 2:05\sPM$/);
    expect(commentDate("yesterday-ish")).toBe("");
    expect(commentDate(undefined)).toBe("");
  });

  it.each([
    [1, 3, 1],
    [3, 3, null],
    [undefined, 3, null],
  ])("marks revision %s of %s as earlier: %s", (revision, current, shown) => {
    expect(earlierRevision(comment({ revision }), current)).toBe(shown);
  });
});

it("words the swap toast by whether the comment could be closed", () => {
  expect(swappedToast(true, "⌘")).toBe("Swapped — comment marked done · ⌘Z to undo the swap");
  expect(swappedToast(false, "Ctrl+")).toBe("Swapped — couldn't mark the comment done, try again");
});
