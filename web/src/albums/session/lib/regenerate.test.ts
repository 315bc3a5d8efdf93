import { describe, expect, it, vi } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import { mergeKeptSpreads, regenerateAlbum, regenerateDialogText } from "./regenerate";

describe("regenerateDialogText", () => {
  it.each([
    [
      { locked: 0, edited: 0, created: 0 },
      "Regenerate the whole album?",
      "Every spread will be rebuilt from scratch. You can undo it right after with Ctrl+Z.",
      "Regenerate album",
    ],
    [
      { locked: 0, edited: 1, created: 0 },
      "Regenerate the rest of the album?",
      "The AI will rebuild the rest of the album around the 1 spread that is yours (1 you edited), slotting the new ones in by story order. Photos already on your spreads won't be reused, and the album keeps the same number of pages.",
      "Regenerate the rest",
    ],
    [
      { locked: 1, edited: 1, created: 1 },
      "Regenerate the rest of the album?",
      "Every spread is yours (1 you edited, 1 you built, 1 locked), so they all stay. The AI will only add new spreads for photos that aren't placed yet.",
      "Regenerate the rest",
    ],
  ])("for %o", (counts, title, text, confirm) => {
    const shown = regenerateDialogText(counts, 3, "Ctrl+");
    expect(shown).toMatchObject({ title, text, confirm });
  });

  it("names the spreads a full replace would lose", () => {
    expect(regenerateDialogText({ locked: 2, edited: 0, created: 0 }, 5, "⌘").replaceAll).toBe(
      "Replace everything, including my 2 spreads",
    );
  });
});

const locked = (doc: AlbumDocument, id: string): AlbumDocument => ({
  ...doc,
  spreads: doc.spreads.map((s) => (s.id === id ? { ...s, locked: true } : s)),
});

describe("mergeKeptSpreads", () => {
  it("keeps a locked spread in its place, fills the others from the new layout and drops a new spread whose photos all stay on it", () => {
    const current = locked(editorDocument(3), "s2");
    const generated: AlbumDocument = {
      ...editorDocument(3),
      spreads: editorDocument(3).spreads.map((s) => ({ ...s, id: `new-${s.id}` })),
    };
    const merged = mergeKeptSpreads(current, generated);
    const pages = merged.doc.spreads.filter((s) => !s.isCover).map((s) => s.id);
    expect(pages).toEqual(["new-s1", "s2", "new-s3"]);
    expect(merged).toMatchObject({ kept: 1, replaced: 2 });
  });
});

describe("regenerateAlbum", () => {
  const steps = () => ({
    runAutoLayout: vi.fn(async (doc: AlbumDocument) => doc),
    loadKeepingHistory: vi.fn(),
    toast: vi.fn(),
    recordAction: vi.fn(),
    mod: "Ctrl+",
    saveVersion: vi.fn(async () => ({})),
  });

  it("calls nothing when every page spread is the user's and no page is left", async () => {
    const doc = editorDocument(2);
    const all = { ...doc, spreads: doc.spreads.map((s) => ({ ...s, locked: true })) };
    const run = steps();
    await regenerateAlbum({ ...all, pageBudget: { max_pages: 4 } }, "keep-protected", run);
    expect(run.toast).toHaveBeenCalledWith(
      "Every page is already yours — unlock a spread or regenerate everything.",
      "error",
    );
    expect(run.saveVersion).not.toHaveBeenCalled();
    expect(run.runAutoLayout).not.toHaveBeenCalled();
  });

  it("goes on when the copy before it cannot be saved", async () => {
    const run = steps();
    run.saveVersion.mockRejectedValueOnce(new Error("offline"));
    expect(await regenerateAlbum(editorDocument(2), "everything", run)).toBe(true);
    expect(run.toast).toHaveBeenCalledWith(
      "Couldn't save a copy first — Ctrl+Z still undoes the regenerate",
      "error",
    );
    expect(run.loadKeepingHistory).toHaveBeenCalledTimes(1);
    expect(run.toast).toHaveBeenLastCalledWith("Album layout regenerated — Ctrl+Z to undo");
  });
});
