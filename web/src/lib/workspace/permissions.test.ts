import { describe, expect, it } from "vitest";
import type { StudioMembership } from "../api";
import { resolveMediaUrl } from "../media_links";
import {
  bookingAccessAllows,
  DEFAULT_INVITE_PERMISSIONS,
  membershipStudioName,
  normalizeMemberPermissions,
  PERMISSION_LABELS,
  permissionLabel,
  permissionSummary,
  workspaceOptions,
} from "./permissions";

describe("normalizeMemberPermissions", () => {
  it.each([
    ["no record", null, {}],
    ["camelCase kept", { canViewGallery: false }, { canViewGallery: false }],
    ["snake_case renamed", { can_upload_edited: true }, { canUploadEdited: true }],
    [
      "camelCase wins over snake_case",
      { canManageEvents: false, can_manage_events: true },
      { canManageEvents: false },
    ],
    [
      "a null camelCase falls back to snake_case",
      { canCreateBookings: null, can_create_bookings: true },
      { canCreateBookings: true },
    ],
    ["unknown fields dropped", { can_publish: true, canFly: true }, {}],
  ])("%s", (_case, raw, expected) => {
    expect(normalizeMemberPermissions(raw)).toStrictEqual(expected);
  });

  it("reads every flag in both spellings", () => {
    const snake = Object.fromEntries(
      PERMISSION_LABELS.map(([flag]) => [
        flag.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`),
        true,
      ]),
    );
    expect(Object.keys(normalizeMemberPermissions(snake))).toStrictEqual(
      PERMISSION_LABELS.map(([flag]) => flag),
    );
  });
});

describe("permissionSummary", () => {
  it.each([
    [
      "viewer ignores other flags",
      "viewer",
      { can_create_bookings: true },
      ["View galleries", "Review selections"],
    ],
    [
      "viewer with the calendar",
      "viewer",
      { canManageCalendar: true },
      ["View galleries", "Review selections", "Access the studio calendar"],
    ],
    [
      "collaborator in label order",
      "collaborator",
      { can_manage_calendar: true, canUploadSelection: true, canViewGallery: false },
      ["Upload files for review", "Access the studio calendar"],
    ],
    ["no role and no access", null, null, []],
    [
      "default invite",
      undefined,
      DEFAULT_INVITE_PERMISSIONS,
      [
        "Upload files for review",
        "Upload files for delivery",
        "Review selections",
        "View galleries",
      ],
    ],
  ])("%s", (_case, role, permissions, expected) => {
    expect(permissionSummary(role, permissions)).toStrictEqual(expected);
  });

  it.each([
    ["canManageEvents", "Manage galleries"],
    ["canPublish", "canPublish"],
  ])("labels %s", (flag, label) => {
    expect(permissionLabel(flag)).toBe(label);
  });
});

describe("bookingAccessAllows", () => {
  const shared = {
    is_owner: false,
    permissions: { can_upload_edited: true, can_publish: true, can_view_gallery: false },
  };
  it.each([
    ["no access record", null, "upload_edited", false],
    ["granted field", shared, "upload_edited", true],
    ["extra service field", shared, "publish", true],
    ["explicit false", shared, "view_gallery", false],
    ["missing field", shared, "manage_events", false],
    ["action outside the table", shared, "delete_everything", false],
    ["inherited object key is no action", shared, "toString", false],
    ["owner alone grants nothing", { is_owner: true }, "manage_members", false],
    ["member may leave", shared, "leave", true],
    ["owner cannot leave", { is_owner: true }, "leave", false],
    ["unknown ownership may leave", {}, "leave", true],
  ])("%s", (_case, access, action, expected) => {
    expect(bookingAccessAllows(access, action)).toBe(expected);
  });
});

describe("workspaceOptions", () => {
  const membership = (fields: Partial<StudioMembership>): StudioMembership => ({
    id: "m1",
    ...fields,
  });

  it.each([
    ["studio name", { studioName: " North Light ", name: "Ana" }, "North Light", "Ana"],
    ["blank studio name uses the user's name", { studioName: "  ", name: " Ana " }, "Ana", "Ana"],
    ["nothing known", {}, "My studio", null],
  ])("own row: %s", (_case, user, name, ownerName) => {
    const [own] = workspaceOptions(user, []);
    expect(own).toMatchObject({ id: "own", name, ownerName, isOwn: true });
  });

  it.each([
    [
      "logo first",
      { logoUrl: "logos/a.png", avatarUrl: "faces/b.png" },
      resolveMediaUrl("logos/a.png"),
    ],
    [
      "avatar when no logo",
      { logoUrl: "", avatarUrl: "faces/b.png" },
      resolveMediaUrl("faces/b.png"),
    ],
    ["neither", {}, null],
  ])("own logo: %s", (_case, user, logoUrl) => {
    expect(workspaceOptions(user, [])[0]?.logoUrl).toBe(logoUrl);
  });

  it.each([
    [
      "studio name",
      membership({ studio_name: " Bright ", owner_name: "Bo", logo_url: "l.png" }),
      { name: "Bright", ownerName: "Bo", logoUrl: resolveMediaUrl("l.png") },
    ],
    [
      "owner's name",
      membership({ studio_name: " ", owner_name: " Bo " }),
      { name: "Bo", ownerName: "Bo" },
    ],
    ["fallback", membership({}), { name: "the studio", ownerName: null, logoUrl: null }],
  ])("membership row: %s", (_case, record, expected) => {
    const rows = workspaceOptions({}, [record]);
    expect(rows.map((row) => row.id)).toStrictEqual(["own", "m1"]);
    expect(rows[1]).toMatchObject({ ...expected, isOwn: false, membership: record });
  });

  it("keeps the service's order of memberships", () => {
    const ids = workspaceOptions({}, [membership({ id: "b" }), membership({ id: "a" })]).map(
      (row) => row.id,
    );
    expect(ids).toStrictEqual(["own", "b", "a"]);
  });

  it("membershipStudioName takes the caller's fallback", () => {
    expect(membershipStudioName({}, "Shared studio")).toBe("Shared studio");
  });
});
