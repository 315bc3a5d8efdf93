import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { ToastProvider } from "../../../ui";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import { setLayoutStyle } from "../../layout";
import { frameLayers } from "../../model";
import { EditorInspector } from "./editor_inspector";

let editor: AlbumEditor;

function Harness({ photosPerPage }: { photosPerPage: number }) {
  editor = useAlbumEditorDocument(editorDocument(2, photosPerPage), {
    recordAction: () => undefined,
  });
  return <EditorInspector editor={editor} styleProfile={null} />;
}

/**
 * The inspector on the Photo tab of spread s1's first frame, the named sections opened. The
 * spreads hold two photos a page, or one where a frame must have room to change.
 */
function renderPhotoTab(...sections: string[]) {
  return renderPhotoTabOf(2, sections);
}

function renderPhotoTabOf(photosPerPage: number, sections: string[]) {
  const view = render(
    <ToastProvider>
      <Harness photosPerPage={photosPerPage} />
    </ToastProvider>,
  );
  const frameId = editor.doc.spreads[1].frames[0].id;
  act(() => editor.selectFrame("s1", frameId));
  for (const title of sections) fireEvent.click(screen.getByRole("button", { name: title }));
  return { ...view, frameId };
}

const frame = (frameId: string) =>
  editor.doc.spreads.find((spread) => spread.id === "s1")!.frames.find((f) => f.id === frameId)!;
const slider = (name: string) => screen.getByRole("slider", { name });

/** A pointer drag along a slider through the values, ended by `end`. */
function dragSlider(
  input: HTMLElement,
  values: number[],
  end: () => void = () => fireEvent.pointerUp(window),
) {
  fireEvent.pointerDown(input);
  for (const value of values) fireEvent.change(input, { target: { value: String(value) } });
  end();
}

beforeEach(() => window.localStorage.clear());
afterEach(() => setLayoutStyle(null));

describe("crop sliders", () => {
  it.each([
    ["the pointer is released", () => fireEvent.pointerUp(window)],
    ["the pointer is cancelled", () => fireEvent.pointerCancel(window)],
    ["the window loses focus", () => fireEvent.blur(window)],
  ])("make a zoom drag one undo step, ended when %s", (_name, end) => {
    const { frameId } = renderPhotoTab();
    act(() => void editor.setSpineWidth(1));
    const before = frame(frameId).crop.zoom;
    dragSlider(slider("Zoom"), [1.5, 2, 2.5], end);
    expect(frame(frameId).crop.zoom).toBe(2.5);
    expect(screen.getByText("2.50×")).toBeInTheDocument();
    act(() => editor.undo());
    expect(frame(frameId).crop.zoom).toBe(before);
    expect(editor.doc.spineWidthIn).toBe(1);
  });

  it("end a drag when the panel goes away mid-drag", () => {
    const { frameId } = renderPhotoTab();
    const before = frame(frameId).crop.zoom;
    dragSlider(slider("Zoom"), [2, 3], () => act(() => editor.setInspectorTab("page")));
    expect(screen.queryByRole("slider", { name: "Zoom" })).toBeNull();
    act(() => void editor.setSpineWidth(1));
    act(() => editor.undo());
    expect(frame(frameId).crop.zoom).toBe(3);
    act(() => editor.undo());
    expect(frame(frameId).crop.zoom).toBe(before);
  });

  it("make each key step its own undo step", () => {
    const { frameId } = renderPhotoTab();
    fireEvent.change(slider("Zoom"), { target: { value: "1.5" } });
    fireEvent.change(slider("Zoom"), { target: { value: "1.55" } });
    act(() => editor.undo());
    expect(frame(frameId).crop.zoom).toBe(1.5);
  });

  it("pan the photo with one undo step per drag", () => {
    const { frameId } = renderPhotoTab("Frame size & position");
    const before = frame(frameId).crop.panX;
    dragSlider(slider("Pan X"), [0.1, 0.2]);
    expect(frame(frameId).crop.panX).toBe(0.2);
    act(() => editor.undo());
    expect(frame(frameId).crop.panX).toBe(before);
  });
});

describe("adjustment sliders", () => {
  it.each([
    ["released", () => fireEvent.pointerUp(window)],
    ["cancelled", () => fireEvent.pointerCancel(window)],
    ["ended by the window losing focus", () => fireEvent.blur(window)],
  ])("change the album once, when the drag is %s", (_name, end) => {
    const { frameId } = renderPhotoTab("Adjust");
    const input = slider("Brightness");
    fireEvent.pointerDown(input);
    fireEvent.change(input, { target: { value: "10" } });
    fireEvent.change(input, { target: { value: "35" } });
    expect(screen.getByText("+35")).toBeInTheDocument();
    expect(frameLayers(frame(frameId))[0].adjustments.brightness).toBe(0);
    end();
    expect(frameLayers(frame(frameId))[0].adjustments.brightness).toBe(35);
    expect(screen.getByRole("button", { name: /Adjust/ })).toHaveTextContent("edited");
    act(() => editor.undo());
    expect(frameLayers(frame(frameId))[0].adjustments.brightness).toBe(0);
  });

  it("set a filter", () => {
    const { frameId } = renderPhotoTab("Adjust");
    fireEvent.click(screen.getByRole("button", { name: "B&W" }));
    expect(frame(frameId).crop.filter).toBe("bw");
  });
});

describe("frame size sliders", () => {
  it("keep a square frame square", () => {
    const { frameId } = renderPhotoTabOf(1, ["Frame size & position"]);
    fireEvent.click(screen.getByRole("button", { name: "1:1" }));
    const square = frame(frameId).bounds!;
    // A square page on a 12 × 12 album: half as wide as high, in spread fractions.
    expect(square.w / square.h).toBeCloseTo(0.5, 6);
    fireEvent.change(slider("Frame width"), { target: { value: String(square.w - 0.1) } });
    const smaller = frame(frameId).bounds!;
    expect(smaller.w).toBeCloseTo(square.w - 0.1, 6);
    expect(smaller.w / smaller.h).toBeCloseTo(0.5, 6);
    // Made wider again, it grows higher with it.
    fireEvent.change(slider("Frame width"), { target: { value: String(square.w - 0.05) } });
    const wider = frame(frameId).bounds!;
    expect(wider.w).toBeCloseTo(square.w - 0.05, 6);
    expect(wider.w / wider.h).toBeCloseTo(0.5, 6);
  });

  it("resize a loose frame on one side, in one undo step per drag", () => {
    const { frameId } = renderPhotoTabOf(1, ["Frame size & position"]);
    fireEvent.click(screen.getByRole("button", { name: "Free" }));
    const loose = frame(frameId).bounds!;
    dragSlider(slider("Frame height"), [loose.h - 0.05, loose.h - 0.1]);
    expect(frame(frameId).bounds!.h).toBeCloseTo(loose.h - 0.1, 6);
    expect(frame(frameId).bounds!.w).toBeCloseTo(loose.w, 6);
    act(() => editor.undo());
    expect(frame(frameId).bounds).toEqual(loose);
  });
});

describe("the layers panel", () => {
  const rows = () => screen.getAllByTestId("album-layer-row");

  it("keeps the base layer, adds a layer from the album's photos and removes the upper one", () => {
    const { frameId } = renderPhotoTab("Layers");
    const base = screen.getByRole("button", {
      name: "The base layer can't be removed while others exist",
    });
    expect(base).toBeDisabled();

    fireEvent.click(screen.getByRole("button", { name: "+ Add layer" }));
    const dialog = screen.getByRole("dialog", { name: "Add layer" });
    const choices = within(dialog).getAllByRole("button", { name: /\.jpg$/ });
    expect(choices).toHaveLength(editor.doc.photos.length);
    fireEvent.click(within(dialog).getByRole("button", { name: "p7.jpg" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(frameLayers(frame(frameId)).map((layer) => layer.photoId)).toEqual([
      frame(frameId).photoId,
      "p7",
    ]);
    expect(screen.getByRole("button", { name: /Layers/ })).toHaveTextContent("2");

    // Top first: the new layer, removable; then the base layer, kept.
    const [top, bottom] = rows();
    expect(within(top).getByRole("button", { name: "Remove layer 2" })).toHaveAttribute(
      "title",
      "Remove layer",
    );
    expect(within(bottom).getByRole("button", { name: /base layer/ })).toBeDisabled();

    fireEvent.change(within(top).getByRole("combobox", { name: "Blend mode of layer 2" }), {
      target: { value: "multiply" },
    });
    fireEvent.click(within(top).getByRole("switch", { name: "Toggle layer 2 visibility" }));
    const added = frameLayers(frame(frameId))[1];
    expect([added.blendMode, added.visible]).toEqual(["multiply", false]);

    fireEvent.click(within(top).getByRole("button", { name: "Remove layer 2" }));
    expect(frameLayers(frame(frameId))).toHaveLength(1);
    expect(rows()).toHaveLength(1);
  });

  it("closes the Add layer dialog on Escape without adding", () => {
    const { frameId } = renderPhotoTab("Layers");
    fireEvent.click(screen.getByRole("button", { name: "+ Add layer" }));
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(frameLayers(frame(frameId))).toHaveLength(1);
  });

  it("sets a layer's opacity when its slider is let go", () => {
    const { frameId } = renderPhotoTab("Layers");
    dragSlider(slider("Opacity of layer 1"), [0.8, 0.6]);
    expect(frameLayers(frame(frameId))[0].opacity).toBe(0.6);
    expect(screen.getByText("60%")).toBeInTheDocument();
  });
});
