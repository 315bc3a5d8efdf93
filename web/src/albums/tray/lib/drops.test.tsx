import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { editorDocument, editorPhoto } from "../../editor/fixtures";
import { useAlbumEditorDocument } from "../../editor";
import { spreadPhotoIds } from "../../layout";
import type { AlbumDropTarget } from "../../drag";
import { carryOutPhotoDrop } from "./drops";

// The fixture: front cover, s1 .. s3 with two photos each (p0 .. p5), back cover; p6 .. p9 unused.
function renderEditor() {
  const hook = renderHook(() =>
    useAlbumEditorDocument(editorDocument(3, 1), { recordAction: () => undefined }),
  );
  return () => hook.result.current;
}

const spreadOf = (editor: ReturnType<ReturnType<typeof renderEditor>>, id: string) =>
  editor.doc.spreads.find((spread) => spread.id === id)!;

describe("a photo drop", () => {
  it("of one photo on a frame replaces that frame's photo and selects the frame", () => {
    const editor = renderEditor();
    const frame = spreadOf(editor(), "s2").frames[1];
    act(() =>
      carryOutPhotoDrop(editor(), { kind: "frame", spreadId: "s2", frameId: frame.id }, ["p7"]),
    );
    expect(spreadOf(editor(), "s2").frames[1].photoId).toBe("p7");
    expect(spreadOf(editor(), "s2").frames[0].photoId).toBe("p2");
    expect(editor().selection).toEqual({ type: "frame", spreadId: "s2", frameId: frame.id });
  });

  it.each<[string, AlbumDropTarget]>([
    ["on a frame", { kind: "frame", spreadId: "s2", frameId: "" }],
    ["on a spread", { kind: "spread", spreadId: "s2" }],
  ])("of several photos %s adds them all to that spread and focuses it", (_, target) => {
    const editor = renderEditor();
    const drop =
      target.kind === "frame"
        ? { ...target, frameId: spreadOf(editor(), "s2").frames[0].id }
        : target;
    act(() => carryOutPhotoDrop(editor(), drop, ["p7", "p8"]));
    expect(spreadPhotoIds(spreadOf(editor(), "s2")).sort()).toEqual(["p2", "p3", "p7", "p8"]);
    expect(editor().activeSpreadId).toBe("s2");
  });

  it.each<[AlbumDropTarget, number]>([
    [{ kind: "new-spread", afterSpreadId: "s1" }, 2],
    [{ kind: "new-spread" }, 4],
  ])("on a new-spread zone %o makes a spread of them at %i", (target, at) => {
    const editor = renderEditor();
    act(() => carryOutPhotoDrop(editor(), target, ["p8", "p7"]));
    const made = editor().doc.spreads[at];
    expect(spreadPhotoIds(made).sort()).toEqual(["p7", "p8"]);
    expect(editor().activeSpreadId).toBe(made.id);
  });

  it("of 15 photos on a new-spread zone builds the spread from the 12 taken earliest", () => {
    const hook = renderHook(() =>
      useAlbumEditorDocument(editorDocument(1, 1), { recordAction: () => undefined }),
    );
    const editor = () => hook.result.current;
    const fifteen = [...Array(15).keys()].map((i) => `extra${i}`).reverse();
    act(() =>
      editor().addLibraryPhotos(
        fifteen.map((id) => ({
          ...editorPhoto(id, 0),
          captured_at: new Date(Date.UTC(2026, 5, 7, 12, 0, Number(id.slice(5)))).toISOString(),
        })),
      ),
    );
    act(() => carryOutPhotoDrop(editor(), { kind: "new-spread" }, fifteen));
    const made = editor().doc.spreads.find((spread) => spread.id === editor().activeSpreadId)!;
    expect(spreadPhotoIds(made).sort()).toEqual(
      [...Array(12).keys()].map((i) => `extra${i}`).sort(),
    );
  });

  it("of nothing changes nothing", () => {
    const editor = renderEditor();
    const before = editor().doc;
    act(() => carryOutPhotoDrop(editor(), { kind: "new-spread" }, []));
    expect(editor().doc).toBe(before);
  });
});
