import { describe, expect, it } from "vitest";
import { canAddFilesInView, type AddFilesRights } from "./add_files";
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
