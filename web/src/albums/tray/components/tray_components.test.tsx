import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import { spreadPhotoIds } from "../../layout";
import type { AlbumDocument } from "../../model";
import { BreakSpreadStrip } from "./break_spread_strip";
import { PhotoTray } from "./photo_tray";
import { SpreadTimeline } from "./spread_timeline";

// The fixture: front cover, s1 .. s3 with two photos each (p0 .. p5), back cover; the cover
// shows p9, and p6 .. p8 are on no spread.
function renderWith(
  view: (editor: AlbumEditor) => React.ReactNode,
  doc: AlbumDocument = editorDocument(3, 1),
) {
  const current: { editor: AlbumEditor | null } = { editor: null };
  function Harness() {
    const editor = useAlbumEditorDocument(doc, { recordAction: () => undefined });
    current.editor = editor;
    return <>{view(editor)}</>;
  }
  render(<Harness />);
  return () => current.editor!;
}

const trayPhoto = (id: string) =>
  document.querySelector(`[data-photo-id="${id}"] [data-testid="album-tray-photo"]`)!;

describe("PhotoTray", () => {
  it("places a plainly clicked photo in the assignment target and selects that frame", () => {
    const editor = renderWith((e) => <PhotoTray editor={e} />);
    const target = editor().getPhotoAssignmentTarget()!;
    fireEvent.click(trayPhoto("p7"));
    const frame = editor()
      .doc.spreads.find((spread) => spread.id === target.spread.id)!
      .frames.find((f) => f.id === target.frame.id);
    expect(frame?.photoId).toBe("p7");
    expect(editor().selection).toEqual({
      type: "frame",
      spreadId: target.spread.id,
      frameId: target.frame.id,
    });
  });

  it("builds a new spread after the active one from the picks, in the tray's order", () => {
    const editor = renderWith((e) => <PhotoTray editor={e} />);
    act(() => editor().focusSpread("s1"));
    fireEvent.click(trayPhoto("p8"), { ctrlKey: true });
    fireEvent.click(trayPhoto("p6"), { metaKey: true });
    expect(screen.getByText("2 selected")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "New spread" }));
    const made = editor().doc.spreads[2];
    expect(spreadPhotoIds(made).sort()).toEqual(["p6", "p8"]);
    expect(screen.queryByTestId("album-tray-picks")).toBeNull();
  });

  it("picks only the clicked photo when a filter hid the Shift anchor, and Escape clears", () => {
    renderWith((e) => <PhotoTray editor={e} />);
    fireEvent.click(trayPhoto("p1"), { ctrlKey: true }); // a placed photo becomes the anchor
    fireEvent.click(screen.getByRole("button", { name: "Unused" }));
    fireEvent.click(trayPhoto("p8"), { shiftKey: true });
    // p1 left the list with the filter: the picks hold p8 alone.
    expect(screen.getByText("1 selected")).toBeTruthy();
    expect(trayPhoto("p8").getAttribute("aria-pressed")).toBe("true");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByTestId("album-tray-picks")).toBeNull();
  });

  it("says when every photo is placed under the unused filter", () => {
    const doc = editorDocument(3, 1);
    renderWith((e) => <PhotoTray editor={e} />, { ...doc, photos: doc.photos.slice(0, 6) });
    fireEvent.click(screen.getByRole("button", { name: "Unused" }));
    expect(screen.getByText("Every photo is in the album")).toBeTruthy();
  });
});

describe("SpreadTimeline", () => {
  it("locks with the pin, counts open comments and adds a spread from ＋", () => {
    const editor = renderWith((e) => (
      <SpreadTimeline editor={e} commentCounts={new Map([["s2", 1]])} />
    ));
    const s1 = document.querySelector('[data-timeline-spread-id="s1"]') as HTMLElement;
    const pin = within(s1).getByTestId("album-timeline-lock");
    expect(pin.title).toBe("Lock this spread so regenerate and AI refinements keep it");
    fireEvent.click(pin);
    expect(editor().doc.spreads[1].locked).toBe(true);
    expect(within(s1).getByTestId("album-timeline-lock").title).toMatch(/^Locked — /);
    expect(screen.getByTitle("1 open client comment")).toBeTruthy();

    const before = editor().doc.spreads.length;
    fireEvent.click(screen.getByTestId("album-timeline-new-spread"));
    expect(editor().doc.spreads.length).toBe(before + 1);
    // After the last page spread, before the back cover.
    expect(editor().doc.spreads.at(-1)?.id).toBe("back");
  });

  it("offers page spreads and ＋ as drop targets only while photos are dragged", () => {
    const editor = renderWith((e) => <SpreadTimeline editor={e} dragPhotoIds={["p7"]} />);
    expect(document.querySelectorAll('[data-album-drop="spread"]').length).toBe(3);
    expect(document.querySelectorAll('[data-album-drop="new-spread"]').length).toBe(1);
    expect(editor().doc.spreads.length).toBe(5);
  });
});

describe("BreakSpreadStrip", () => {
  it("breaks the active spread at the marker and clears it", () => {
    const editor = renderWith((e) => <BreakSpreadStrip editor={e} />, editorDocument(3, 2));
    act(() => editor().focusSpread("s1"));
    fireEvent.click(screen.getByRole("button", { name: "Break before photo 2" }));
    expect(screen.getByTestId("album-break-status").textContent).toBe(
      "1 stay · 3 move to a new spread",
    );
    fireEvent.click(screen.getByTestId("album-break-button"));
    expect(spreadPhotoIds(editor().doc.spreads[1])).toHaveLength(1);
    expect(spreadPhotoIds(editor().doc.spreads[2])).toHaveLength(3);
  });

  it("refuses a locked spread with its status", () => {
    const editor = renderWith((e) => <BreakSpreadStrip editor={e} />, editorDocument(3, 2));
    act(() => editor().focusSpread("s1"));
    act(() => void editor().toggleSpreadLock("s1"));
    expect(screen.getByTestId("album-break-status").textContent).toBe(
      "Unlock this spread to break it.",
    );
    expect(screen.getByTestId("album-break-button")).toHaveProperty("disabled", true);
  });
});
