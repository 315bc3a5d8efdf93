import { describe, expect, it } from "vitest";
import type { AlbumVersion } from "../../../lib";
import { editorDocument } from "../../editor/fixtures";
import { versionDocument, versionTitle } from "./versions";

describe("versionTitle", () => {
  it.each([
    [{ label: "Proof 2", reason: "manual" }, "Proof 2"],
    [{ reason: "before_regenerate" }, "Before regenerate"],
    [{ reason: "before_restore" }, "Before restoring a version"],
    [{ reason: "manual" }, "Saved version"],
  ])("%o reads %s", (version, title) => {
    expect(versionTitle(version)).toBe(title);
  });
});

describe("versionDocument", () => {
  it("selects every photo the version placed, so none of its frames is blank", () => {
    const current = { ...editorDocument(1), selectedPhotoIds: ["p0"] };
    const version: AlbumVersion = {
      version_id: "v1",
      created_at: "2026-06-01T10:00:00Z",
      album: {
        cover: { photo_id: "p3" },
        spreads: [
          {
            spread_index: 0,
            left: { layout: "single_full_bleed", slots: [{ photo_id: "p1", slot: "main" }] },
            right: { layout: "single_full_bleed", slots: [{ photo_id: "p2", slot: "main" }] },
          },
        ],
      } as never,
    };
    const doc = versionDocument(current, version);
    expect(doc.selectedPhotoIds).toEqual(["p0", "p3", "p1", "p2"]);
    expect(doc.title).toBe(current.title);
    const placed = doc.spreads.flatMap((s) => s.frames.map((f) => f.photoId)).filter(Boolean);
    expect(new Set(placed)).toEqual(new Set(["p1", "p2", "p3"]));
  });
});
