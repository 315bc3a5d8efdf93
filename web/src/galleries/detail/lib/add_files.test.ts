import { describe, expect, it } from "vitest";
import {
  canAddFilesInView,
  uploadTypeForView,
  type AddFilesRights,
  type UploadTypeFacts,
} from "./add_files";
import type { GalleryView } from "./types";

const rights = (extra: Partial<AddFilesRights> = {}): AddFilesRights => ({
  canUploadSelection: true,
  canUploadEdited: true,
  disabled: false,
  isDeliveryMode: false,
  ...extra,
});

describe("canAddFilesInView", () => {
  it.each<[string, AddFilesRights | undefined, GalleryView, string, boolean]>([
    ["proofs while the client can pick", rights(), "all", "pending", true],
    ["no proofs once delivered", rights(), "all", "delivered", false],
    ["never into the client's picks", rights(), "selected", "pending", false],
    [
      "finals in the edited view",
      rights({ canUploadSelection: false }),
      "edited",
      "delivered",
      true,
    ],
    ["no finals without the right", rights({ canUploadEdited: false }), "edited", "edited", false],
    ["delivery mode takes finals only", rights({ isDeliveryMode: true }), "all", "pending", false],
    ["delivery mode in the edited view", rights({ isDeliveryMode: true }), "edited", "ready", true],
    ["nothing while an upload runs", rights({ disabled: true }), "edited", "edited", false],
    ["nothing without the frame's flow", undefined, "all", "new", false],
  ])("%s", (_, given, view, status, expected) => {
    expect(canAddFilesInView(given, view, status)).toBe(expected);
  });
});

describe("uploadTypeForView", () => {
  const facts = (extra: Partial<UploadTypeFacts> = {}): UploadTypeFacts => ({
    uploadType: "selection",
    canUploadSelection: true,
    canUploadEdited: true,
    isDeliveryMode: false,
    ...extra,
  });

  it.each<[string, UploadTypeFacts, GalleryView, string, string | null]>([
    ["finals in the edited view", facts(), "edited", "pending", "edited"],
    ["proofs kept in the all view while the client picks", facts(), "all", "pending", null],
    [
      "proofs again when leaving the edited view",
      facts({ uploadType: "edited" }),
      "all",
      "ready",
      "selection",
    ],
    ["finals once the client can no longer pick", facts(), "all", "delivered", "edited"],
    [
      "finals while delivering, whatever the view",
      facts({ isDeliveryMode: true }),
      "all",
      "new",
      "edited",
    ],
    [
      "finals without the right to upload proofs",
      facts({ canUploadSelection: false }),
      "selected",
      "pending",
      "edited",
    ],
    ["no finals without their right", facts({ canUploadEdited: false }), "edited", "new", null],
    [
      "no proofs without their right",
      facts({ uploadType: "edited", canUploadSelection: false }),
      "all",
      "pending",
      null,
    ],
    [
      "nothing when the type is set already",
      facts({ uploadType: "edited" }),
      "edited",
      "new",
      null,
    ],
  ])("%s", (_, given, view, status, expected) => {
    expect(uploadTypeForView(given, view, status)).toBe(expected);
  });
});
