import { describe, expect, it } from "vitest";
import type { StudioMembership } from "../../lib";
import { newGalleryStart } from "./new_gallery_host";

const membership = (permissions: Record<string, boolean>): StudioMembership => ({
  id: "m1",
  default_permissions: permissions,
});

describe("newGalleryStart", () => {
  it.each<[string, StudioMembership | null, ReturnType<typeof newGalleryStart>]>([
    ["the own studio opens the wizard", null, { kind: "wizard", booking: null }],
    [
      "a member who manages galleries picks a booking first",
      membership({ canManageEvents: true }),
      { kind: "picker" },
    ],
    [
      "the service's own spelling counts too",
      membership({ can_manage_events: true }),
      { kind: "picker" },
    ],
    [
      "a member who only uploads gets no New gallery",
      membership({ canUploadSelection: true }),
      null,
    ],
  ])("%s", (_, given, expected) => {
    expect(newGalleryStart(given)).toStrictEqual(expected);
  });
});
