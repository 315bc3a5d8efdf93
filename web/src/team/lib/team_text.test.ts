import { describe, expect, it } from "vitest";
import type { TeamMember } from "../../lib";
import {
  assignableMembers,
  collaboratorAccessSummary,
  defaultAccessLine,
  inviteAccessHint,
  isValidEmail,
  studioDisplayName,
  studioOwnerLine,
} from "./team_text";

describe("e-mail addresses", () => {
  it.each([
    ["ana@studio.com", true],
    ["  ana@studio.com  ", true],
    ["ana@studio", false],
    ["ana smith@studio.com", false],
    ["ana@@studio.com", false],
    ["ana@stu@dio.com", false],
    ["@studio.com", false],
    ["ana@.com", false],
  ])("%s", (address, valid) => {
    expect(isValidEmail(address)).toBe(valid);
  });
});

describe("access lines", () => {
  const galleries = [
    { _id: "g1", title: "Ceremony" },
    { _id: "g2", title: "Portraits" },
  ];

  it.each<[string, Parameters<typeof collaboratorAccessSummary>[0], typeof galleries, string]>([
    [
      "rights only",
      { role: "collaborator", permissions: { canViewGallery: true, canUploadEdited: true } },
      galleries,
      "Upload files for delivery · View galleries",
    ],
    [
      "named galleries, a deleted one reads Gallery",
      {
        role: "collaborator",
        permissions: { canViewGallery: true },
        allowed_event_ids: ["g2", "gone"],
      },
      galleries,
      "View galleries · Galleries: Portraits, Gallery",
    ],
    [
      "a count without the booking's galleries",
      { role: "collaborator", permissions: {}, allowed_event_ids: ["g1"] },
      [],
      "1 Collection",
    ],
    [
      "a viewer sees the viewer rights",
      { role: "viewer", permissions: { canUploadEdited: true } },
      galleries,
      "View galleries · Review selections",
    ],
  ])("%s", (_name, member, list, line) => {
    expect(collaboratorAccessSummary(member, list)).toBe(line);
  });

  it("reads no default access for a member without rights", () => {
    expect(defaultAccessLine({ id: "m", invite_email: "a@b.co", default_permissions: {} })).toBe(
      "No default access",
    );
  });

  it.each([
    [
      { canManageCalendar: true },
      true,
      "Gallery access applies to every booking. Calendar access is studio wide, and you choose which calendars they see.",
    ],
    [
      { canManageCalendar: true },
      false,
      "Gallery access is adjustable per booking. Calendar access is studio wide, and you choose which calendars they see.",
    ],
    [{}, true, "Applies to every booking."],
    [{}, false, "Adjustable per booking later."],
  ])("hints the invite's reach %#", (permissions, allBookings, hint) => {
    expect(inviteAccessHint(permissions, allBookings)).toBe(hint);
  });
});

describe("who can be assigned", () => {
  const member = (id: string, extra: Partial<TeamMember> = {}): TeamMember => ({
    id,
    invite_email: `${id}@studio.com`,
    status: "active",
    ...extra,
  });

  it("offers only active members without studio-wide access who are not on the booking", () => {
    const team = [
      member("a"),
      member("b", { status: "pending" }),
      member("c", { all_bookings_access: true }),
      member("d"),
    ];
    const onBooking = [{ id: "x", team_member_id: "d" }];
    expect(assignableMembers(team, onBooking).map((m) => m.id)).toEqual(["a"]);
  });
});

describe("studio names", () => {
  it.each([
    [{ id: "1", studio_name: " North ", owner_name: "Ola" }, "North", "Ola"],
    [{ id: "2", studio_name: "", owner_name: " Ola " }, "Ola", null],
    [{ id: "3" }, "Studio", null],
  ])("%#", (membership, name, owner) => {
    expect(studioDisplayName(membership)).toBe(name);
    expect(studioOwnerLine(membership)).toBe(owner);
  });
});
