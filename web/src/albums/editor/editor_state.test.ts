import { describe, expect, it } from "vitest";
import type { AlbumDocument } from "../model";
import {
  focusSpreadIn,
  initialEditorState,
  repairSelection,
  withActiveSpread,
  type EditorState,
} from "./editor_state";
import { editorDocument } from "./fixtures";
import { normalizeAlbumDocument } from "./normalize";
import * as ops from "./operations";

// s1 holds p0 | p1 and a third, empty frame "e"; s2 and s3 are full.
function album(): AlbumDocument {
  const doc = normalizeAlbumDocument(editorDocument(3, 1));
  return ops.mapSpread(doc, "s1", (spread) => ({
    ...spread,
    frames: [...spread.frames, { ...spread.frames[0], id: "e", photoId: null, layers: [] }],
  }));
}

const frameIds = (doc: AlbumDocument, spreadId: string) =>
  ops.findSpread(doc, spreadId)!.frames.map((frame) => frame.id);

/** The editor with s1 active, its first frame selected and its second frame the target. */
function onS1(): EditorState {
  const doc = album();
  const [first, second] = frameIds(doc, "s1");
  return {
    ...initialEditorState(doc, 0, false),
    activeSpreadId: "s1",
    inspectorTab: "photo",
    selection: { type: "frame", spreadId: "s1", frameId: first },
    target: { spreadId: "s1", frameId: second },
  };
}

const without = (state: EditorState, ...ids: string[]): EditorState => ({
  ...state,
  doc: ops.mapSpread(state.doc, "s1", (spread) => ({
    ...spread,
    frames: spread.frames.filter((frame) => !ids.includes(frame.id)),
  })),
});

const focusOf = (state: EditorState) => ({
  active: state.activeSpreadId,
  tab: state.inspectorTab,
  selection: state.selection?.type === "frame" ? state.selection.frameId : state.selection?.type,
  target: state.target?.frameId ?? null,
});

describe("the active spread clicked", () => {
  it("again: its still valid target becomes the selection", () => {
    const state = onS1();
    const [, second] = frameIds(state.doc, "s1");
    expect(focusOf(focusSpreadIn(state, "s1"))).toEqual({
      active: "s1",
      tab: "page",
      selection: second,
      target: second,
    });
  });

  it("again with its target gone: focused afresh", () => {
    const state = onS1();
    const [first, second] = frameIds(state.doc, "s1");
    expect(focusOf(focusSpreadIn(without(state, second), "s1"))).toEqual({
      active: "s1",
      tab: "page",
      selection: first,
      target: "e",
    });
  });

  it("another spread: focused with its first filled frame selected", () => {
    const state = onS1();
    const [first] = frameIds(state.doc, "s2");
    expect(focusOf(focusSpreadIn(state, "s2"))).toEqual({
      active: "s2",
      tab: "page",
      selection: first,
      target: first,
    });
  });

  it("named as active again: nothing changes; another: focused", () => {
    const state = onS1();
    expect(withActiveSpread(state, "s1")).toBe(state);
    expect(withActiveSpread(state, "missing")).toBe(state);
    expect(withActiveSpread(state, "s2").activeSpreadId).toBe("s2");
    expect(withActiveSpread(state, "s2").inspectorTab).toBe("page");
  });
});

describe("after the document changed", () => {
  it.each<[string, (state: EditorState) => EditorState, ReturnType<typeof focusOf> | "same"]>([
    ["nothing gone", (state) => state, "same"],
    [
      "the selected frame gone: the target is selected",
      (state) => without(state, frameIds(state.doc, "s1")[0]),
      { active: "s1", tab: "photo", selection: "second", target: "second" },
    ],
    [
      "the target gone: the selected frame becomes the target",
      (state) => without(state, frameIds(state.doc, "s1")[1]),
      { active: "s1", tab: "photo", selection: "first", target: "first" },
    ],
    [
      "both gone: the first empty frame",
      (state) => without(state, ...frameIds(state.doc, "s1").slice(0, 2)),
      { active: "s1", tab: "photo", selection: "e", target: "e" },
    ],
    [
      "both gone and no empty frame: the spread is selected, the first frame targeted",
      (state) => {
        const rest = without(state, ...frameIds(state.doc, "s1").slice(0, 2));
        return { ...rest, doc: ops.setFramePhoto(rest.doc, "s1", "e", "p8") };
      },
      { active: "s1", tab: "photo", selection: "spread", target: "e" },
    ],
    [
      "every frame gone: the spread is selected, nothing targeted",
      (state) => without(state, ...frameIds(state.doc, "s1")),
      { active: "s1", tab: "photo", selection: "spread", target: null },
    ],
    [
      "the active spread gone: the first spread, focused",
      (state) => ({ ...state, doc: ops.deleteSpread(state.doc, "s1")! }),
      { active: "front", tab: "page", selection: "front-frame", target: "front-frame" },
    ],
  ])("%s", (_name, change, expected) => {
    const state = onS1();
    const [first, second] = frameIds(state.doc, "s1");
    const changed = change(state);
    const repaired = repairSelection(changed);
    if (expected === "same") return expect(repaired).toBe(changed);
    const named = { first, second } as Record<string, string>;
    expect(focusOf(repaired)).toEqual({
      ...expected,
      selection: named[expected.selection as string] ?? expected.selection,
      target: expected.target && (named[expected.target] ?? expected.target),
    });
  });
});
