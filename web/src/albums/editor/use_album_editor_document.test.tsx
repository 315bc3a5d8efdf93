import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useAlbumEditorDocument, CYCLE_SESSION_MS } from "./use_album_editor_document";
import type { EditorAction } from "./actions";
import { editorDocument } from "./fixtures";
import { normalizeAlbumDocument } from "./normalize";
import {
  countProtectedSpreads,
  mergeRegeneratedAlbum,
  setLayoutStyle,
  spreadPhotoIds,
} from "../layout";
import type { AlbumDocument } from "../model";

function renderEditor(doc: AlbumDocument = editorDocument()) {
  const sent: EditorAction[] = [];
  const hook = renderHook(() =>
    useAlbumEditorDocument(doc, { recordAction: (_b, _a, action) => sent.push(action) }),
  );
  return { ...hook, sent, editor: () => hook.result.current };
}

const frameOf = (doc: AlbumDocument, spreadId: string, index = 0) =>
  doc.spreads.find((spread) => spread.id === spreadId)!.frames[index];

afterEach(() => setLayoutStyle(null));

describe("undo and redo", () => {
  it("keep the newest 40 of 45 edits, and a new edit ends redo", () => {
    const { editor } = renderEditor();
    const original = editor().doc;
    for (let i = 1; i <= 45; i++) act(() => void editor().setSpineWidth(i / 100));
    let undone = 0;
    while (editor().canUndo) {
      act(() => editor().undo());
      undone += 1;
    }
    expect(undone).toBe(40);
    expect(editor().doc.spineWidthIn).toBe(0.05);
    expect(editor().doc).not.toBe(original);
    act(() => editor().redo());
    expect(editor().doc.spineWidthIn).toBe(0.06);
    act(() => void editor().setSpineWidth(3));
    expect(editor().canRedo).toBe(false);
  });

  it("make a drag of many moves one step", () => {
    const { editor } = renderEditor();
    const frame = frameOf(editor().doc, "s1");
    act(() => void editor().setSpineWidth(1));
    act(() => editor().beginCropGesture());
    for (let i = 1; i <= 30; i++) {
      act(() => editor().updateFrameCropLive("s1", frame.id, { panX: i / 30 }));
      act(() => editor().beginCropGesture());
    }
    act(() => editor().endCropGesture());
    expect(frameOf(editor().doc, "s1").crop.panX).toBe(1);
    act(() => editor().undo());
    expect(frameOf(editor().doc, "s1").crop.panX).toBe(frame.crop.panX);
    expect(editor().doc.spineWidthIn).toBe(1);
  });

  it.each([
    ["the pointer is cancelled", () => window.dispatchEvent(new Event("pointercancel"))],
    ["pointer capture is lost", () => window.dispatchEvent(new Event("lostpointercapture"))],
    ["the window loses focus", () => window.dispatchEvent(new Event("blur"))],
  ])("end a gesture when %s, so the next undo stops there", (_name, interrupt) => {
    const { editor } = renderEditor();
    const frame = frameOf(editor().doc, "s1");
    act(() => editor().beginCropGesture());
    act(() => editor().updateFrameCropLive("s1", frame.id, { panX: 0.9 }));
    act(interrupt);
    act(() => void editor().setSpineWidth(2));
    act(() => editor().undo());
    // Only the spine change is undone; the drag is its own step.
    expect(frameOf(editor().doc, "s1").crop.panX).toBe(0.9);
    act(() => editor().undo());
    expect(frameOf(editor().doc, "s1").crop.panX).toBe(frame.crop.panX);
  });

  it("drop a cancelled gesture's live changes without leaving an undo step", () => {
    const { editor } = renderEditor();
    const frame = frameOf(editor().doc, "s1");
    act(() => void editor().setSpineWidth(1));
    act(() => editor().beginCropGesture());
    act(() => editor().updateFrameCropLive("s1", frame.id, { panX: 0.9 }));
    act(() => editor().cancelCropGesture());
    expect(frameOf(editor().doc, "s1")).toEqual(frame);
    act(() => editor().endCropGesture());
    act(() => editor().undo());
    expect(editor().doc.spineWidthIn).toBeUndefined();
  });

  it("a crop moved by hand stops being automatic; a filter alone does not", () => {
    const { editor } = renderEditor();
    const frame = frameOf(editor().doc, "s1");
    act(() => void editor().updateFrameCrop("s1", frame.id, { filter: "bw" }));
    expect(frameOf(editor().doc, "s1").crop.cropManuallyAdjusted).toBeFalsy();
    act(() => void editor().updateFrameCrop("s1", frame.id, { zoom: 2 }));
    const moved = frameOf(editor().doc, "s1");
    expect(moved.crop).toMatchObject({ zoom: 2, cropManuallyAdjusted: true, cropScaleX: 1 });
    expect(moved.layers![0].crop).toBe(moved.crop);
  });
});

describe("divider drags", () => {
  it("reshape several frames live and undo as one step", () => {
    const { editor } = renderEditor();
    const [left, right] = editor().doc.spreads[1].frames;
    act(() => editor().beginCropGesture());
    for (let i = 1; i <= 20; i++) {
      const edge = 0.3 + i / 100;
      act(() =>
        editor().setFramesBoundsLive("s1", {
          [left.id]: { ...left.bounds!, w: edge },
          [right.id]: { ...right.bounds!, x: edge + 0.006, w: 1 - edge - 0.006 },
        }),
      );
    }
    expect(editor().canUndo).toBe(false);
    act(() => editor().endGeometryGesture(null));
    expect(frameOf(editor().doc, "s1").bounds!.w).toBeCloseTo(0.5);
    act(() => editor().undo());
    expect(frameOf(editor().doc, "s1").bounds).toEqual(left.bounds);
    expect(editor().canUndo).toBe(false);
  });

  it("never serialise or deep-copy the document while the pointer moves", () => {
    const { editor } = renderEditor();
    const [left, right] = editor().doc.spreads[1].frames;
    const isDocument = (value: unknown) =>
      !!value && typeof value === "object" && "spreads" in value;
    const stringify = vi.spyOn(JSON, "stringify");
    const clone = vi.spyOn(globalThis, "structuredClone");
    act(() => editor().beginCropGesture());
    for (let i = 1; i <= 20; i++) {
      act(() => editor().updateFrameCropLive("s1", left.id, { panX: i / 20 }));
      act(() =>
        editor().updateFrameBoundsLive("s1", right.id, { ...right.bounds!, w: 0.4 - i / 100 }),
      );
      act(() => editor().setFramesBoundsLive("s1", { [left.id]: { ...left.bounds!, w: 0.3 } }));
    }
    act(() => editor().endCropGesture());
    const copies = [...stringify.mock.calls, ...clone.mock.calls].filter(([value]) =>
      isDocument(value),
    );
    stringify.mockRestore();
    clone.mockRestore();
    expect(copies).toEqual([]);
  });
});

describe("records of spread and layer edits", () => {
  type Editor = ReturnType<typeof useAlbumEditorDocument>;
  it.each<[string, (editor: Editor) => void, Partial<EditorAction> | null]>([
    [
      "a legacy layout",
      (editor) => editor.setSpreadLayout("s1", "2_photo"),
      {
        action_type: "swap_layout",
        spread_index: 1,
        from_layout: "single_full_bleed|single_full_bleed",
        to_layout: "2_photo",
        wedding_style: "classic",
      },
    ],
    ["a legacy layout on a cover", (editor) => editor.setSpreadLayout("front", "2_photo"), null],
    [
      "a spread moved",
      (editor) => editor.reorderSpreads(3, 1),
      { action_type: "reorder_spread", spread_index: 3, wedding_style: "classic" },
    ],
    ["a spread moved onto a cover", (editor) => editor.reorderSpreads(1, 0), null],
    [
      "two photos swapped",
      (editor) => {
        const [left, right] = editor.doc.spreads[1].frames;
        editor.swapFramePhotos("s1", left.id, "s1", right.id);
      },
      {
        action_type: "swap_photos",
        spread_index: 1,
        photo_id: "p0",
        photo_scene: "ceremony",
        meta: {
          same_spread: true,
          slot_from: "main",
          slot_to: "main",
          importance_a: 0.49,
          importance_b: 0.49,
          other_scene: "ceremony",
        },
      },
    ],
    [
      "a layer added",
      (editor) => editor.addLayerToFrame("s1", editor.doc.spreads[1].frames[0].id, "p8"),
      { action_type: "add_photo", spread_index: 1, photo_id: "p8" },
    ],
  ])("%s", (_name, run, expected) => {
    const { editor, sent } = renderEditor();
    act(() => run(editor()));
    expect(sent).toEqual(expected ? [expect.objectContaining(expected)] : []);
    expect(editor().canUndo).toBe(expected !== null);
  });
});

describe("spacing", () => {
  it("stores 2.0004 inches as 2 and records a repeated value once", () => {
    const { editor, sent } = renderEditor(editorDocument(3, 2));
    const gapBetween = (doc: AlbumDocument) => {
      const [first, second] = doc.spreads[1].frames;
      return second.bounds!.x - (first.bounds!.x + first.bounds!.w);
    };
    const before = gapBetween(editor().doc);
    act(() => editor().setAlbumSpacing(2.0004));
    act(() => editor().setAlbumSpacing(2));
    expect(editor().doc.spacingIn).toBe(2);
    expect(editor().doc.spacing).toBeCloseTo(2 / 12, 10);
    expect(sent.map((action) => action.action_type)).toEqual(["set_spacing"]);
    // The pages are laid again with the wider gap.
    expect(gapBetween(editor().doc)).toBeGreaterThan(before);
  });
});

describe("layout cycling", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("sends one choose_layout for five quick steps", () => {
    const { editor, sent } = renderEditor();
    for (let i = 0; i < 5; i++) {
      act(() => void editor().cycleSpreadLayout("s1", 1));
      act(() => vi.advanceTimersByTime(CYCLE_SESSION_MS - 100));
    }
    expect(sent).toEqual([]);
    act(() => vi.advanceTimersByTime(100));
    expect(sent).toHaveLength(1);
    expect(sent[0]).toMatchObject({
      action_type: "choose_layout",
      spread_index: 1,
      from_layout: "single_full_bleed|single_full_bleed",
      meta: { source: "cycle", cycled_steps: 5 },
    });
  });

  it("sends the running session when the editor closes", () => {
    const { editor, sent, unmount } = renderEditor();
    act(() => void editor().cycleSpreadLayout("s1", 1));
    act(() => void editor().cycleSpreadLayout("s1", -1));
    unmount();
    expect(sent).toHaveLength(1);
    expect(sent[0].meta).toMatchObject({ cycled_steps: 2 });
  });

  it("lands on the best suggestion from a hand-made layout and counts from it", () => {
    const doc = editorDocument();
    // A page template that no suggestion for one photo a page would pick: a two-slot page.
    doc.spreads[1] = { ...doc.spreads[1], leftLayout: "magazine_feature" };
    const { editor } = renderEditor(doc);
    const first = editor().cycleSpreadLayout("s1", 1);
    expect(first?.index).toBe(0);
    expect(editor().cycleSpreadLayout("s1", 1)?.index).toBe(1);
    expect(editor().cycleSpreadLayout("front", 1)).toBeNull();
  });
});

describe("photos and spreads", () => {
  it("refuse to drop more photos on a spread than a layout holds, dropping none", () => {
    const { editor } = renderEditor(editorDocument(3, 3));
    const before = editor().doc;
    const extra = before.photos.slice(6, 13).map((photo) => photo.photo_id);
    let result: ReturnType<ReturnType<typeof useAlbumEditorDocument>["addPhotosToSpread"]>;
    act(() => void (result = editor().addPhotosToSpread("s1", extra)));
    expect(result!).toEqual({ ok: false, reason: "too_many" });
    expect(editor().doc).toBe(before);
    act(() => void (result = editor().addPhotosToSpread("s1", extra.slice(0, 6))));
    expect(result!.ok).toBe(true);
    expect(spreadPhotoIds(editor().doc.spreads[1])).toHaveLength(12);
  });

  it("copy a cover as a page spread laid on the pages", () => {
    const { editor } = renderEditor();
    let copyId: string | null = null;
    act(() => void (copyId = editor().duplicateSpread("front")));
    const copy = editor().doc.spreads.find((spread) => spread.id === copyId)!;
    expect(copy.isCover).toBe(false);
    expect(copy.frames.length).toBeGreaterThan(0);
    for (const frame of copy.frames) expect(["left", "right"]).toContain(frame.pageSide);
    expect(spreadPhotoIds(copy)).toEqual(spreadPhotoIds(editor().doc.spreads[0]));
    // Covers stay at the ends.
    expect(editor().doc.spreads.at(-1)!.pageRole).toBe("back-cover");
  });

  it("refuse to delete a cover", () => {
    const { editor } = renderEditor();
    act(() => void editor().deleteSpread("front"));
    expect(editor().canUndo).toBe(false);
  });

  it("select a placed photo that was not selected, and list a removed one as unused", () => {
    const doc = editorDocument();
    const loose = doc.photos[8].photo_id;
    const { editor } = renderEditor(doc);
    const frame = frameOf(editor().doc, "s1");
    const replaced = frame.photoId!;
    act(() => editor().setFramePhoto("s1", frame.id, loose));
    expect(editor().doc.selectedPhotoIds).toContain(loose);
    expect(editor().doc.unusedPhotoIds).toContain(replaced);
  });

  it("empty the frames when the last photo of a spread is removed", () => {
    const doc = editorDocument();
    doc.spreads[1] = { ...doc.spreads[1], frames: doc.spreads[1].frames.slice(0, 1) };
    const { editor } = renderEditor(doc);
    const photoId = frameOf(editor().doc, "s1").photoId!;
    act(() => editor().removePhotoAndRelayout("s1", photoId));
    expect(editor().doc.spreads[1].frames.every((frame) => !frame.photoId)).toBe(true);
  });
});

describe("loading a document", () => {
  it("loads a regeneration merge with the user's spreads still the only protected ones", () => {
    const doc = editorDocument(3, 1);
    doc.spreads[2] = { ...doc.spreads[2], locked: true };
    const { editor } = renderEditor(doc);
    const answer = {
      ...editorDocument(3, 1),
      aiBaselinePending: true,
      spreads: editorDocument(3, 1).spreads.map((spread) => ({
        ...spread,
        id: `new-${spread.id}`,
      })),
    };
    const merged = mergeRegeneratedAlbum(editor().doc, answer);
    act(() => editor().replaceDocument(merged.doc, { keepHistory: true }));
    expect(countProtectedSpreads(editor().doc)).toEqual({ locked: 1, edited: 0, created: 0 });
    expect(editor().doc.spreads.map((spread) => spread.id)).toEqual([
      "new-front",
      "new-s1",
      "s2",
      "new-s3",
      "back",
    ]);
    act(() => editor().undo());
    expect(editor().doc.spreads.map((spread) => spread.id)).toEqual([
      "front",
      "s1",
      "s2",
      "s3",
      "back",
    ]);
  });

  it("normalises to the same document twice, base layer ids included", () => {
    const doc = editorDocument();
    const once = normalizeAlbumDocument(doc);
    const twice = normalizeAlbumDocument(normalizeAlbumDocument(doc));
    expect(JSON.stringify(twice)).toBe(JSON.stringify(once));
    expect(normalizeAlbumDocument(once)).toBe(once);
    // Two loads of the same stored document agree, so comparing them finds nothing to save.
    expect(JSON.stringify(normalizeAlbumDocument(doc))).toBe(JSON.stringify(once));
  });

  it("marks a freshly generated document once, and stamps its spreads", () => {
    const fresh = { ...editorDocument(), aiBaselinePending: true };
    const { editor } = renderEditor(fresh);
    expect(editor().freshGenerationAt).toEqual(expect.any(Number));
    expect(editor().doc.aiBaselinePending).toBe(false);
    expect(editor().doc.spreads[1].aiSig).toEqual(expect.any(String));
  });
});

describe("frame geometry", () => {
  it("records a frame dragged for ten seconds at most four times", () => {
    let clock = 0;
    const sent: EditorAction[] = [];
    const { result } = renderHook(() =>
      useAlbumEditorDocument(editorDocument(), {
        recordAction: (_b, _a, action) => sent.push(action),
        now: () => clock,
      }),
    );
    const frame = frameOf(result.current.doc, "s1");
    for (clock = 0; clock <= 10_000; clock += 100) {
      const x = 0.05 + (clock / 10_000) * 0.1;
      act(() =>
        result.current.updateFrameBounds(
          "s1",
          frame.id,
          { x, y: 0.1, w: 0.3, h: 0.5 },
          { anchor: "move" },
        ),
      );
    }
    const records = sent.filter((action) => action.action_type === "adjust_frame");
    expect(records.length).toBeGreaterThan(1);
    expect(records.length).toBeLessThanOrEqual(4);
    expect(records[0].meta).toMatchObject({
      anchor: "move",
      slot: "main",
      page_layout: "single_full_bleed",
    });
  });

  it("keeps the other page when one page takes a template", () => {
    const { editor, sent } = renderEditor();
    const right = editor().doc.spreads[1].frames.filter((frame) => frame.pageSide === "right");
    act(() => editor().setPageLayout("s1", "left", "collage_2_horizontal"));
    const spread = editor().doc.spreads[1];
    expect(spread.leftLayout).toBe("collage_2_horizontal");
    expect(spread.frames.filter((frame) => frame.pageSide === "left")).toHaveLength(2);
    expect(
      spread.frames.filter((frame) => frame.pageSide === "right").map((f) => f.photoId),
    ).toEqual(right.map((f) => f.photoId));
    expect(sent[0]).toMatchObject({
      action_type: "swap_layout",
      from_layout: "single_full_bleed",
      to_layout: "collage_2_horizontal",
    });
  });
});

it("library photos join the document and its history without an undo step", () => {
  const { editor } = renderEditor();
  act(() => void editor().setSpineWidth(1));
  const known = editor().doc.photos[0];
  act(() =>
    editor().addLibraryPhotos([
      { ...known, description: "Bride laughing", scene: "ignored" },
      { ...known, photo_id: "new-photo" },
    ]),
  );
  const photo = editor().photoById.get(known.photo_id)!;
  expect(photo.description).toBe("Bride laughing");
  expect(photo.scene).toBe(known.scene);
  act(() => editor().undo());
  expect(editor().canUndo).toBe(false);
  expect(editor().photoById.get("new-photo")).toBeDefined();
  expect(editor().photoById.get(known.photo_id)!.description).toBe("Bride laughing");
});
