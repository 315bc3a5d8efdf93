import { act, fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import { useFinderOverlays } from "../hooks/use_finder_overlays";
import { EmptySpreadFiller } from "./empty_spread_filler";
import { FindPhotoPopover, type FindPhotoTarget } from "./find_photo_popover";

/** The real document owner, its latest value kept for the test to read. */
function withEditor(doc: AlbumDocument, view: (editor: AlbumEditor) => ReactNode) {
  const seen: { editor: AlbumEditor | null } = { editor: null };
  function Host() {
    const editor = useAlbumEditorDocument(doc, { recordAction: () => undefined });
    seen.editor = editor;
    return <>{view(editor)}</>;
  }
  render(<Host />);
  return () => seen.editor!;
}

/** Three page spreads of one photo a page; p6..p9 are not placed. Some photos are described. */
function describedAlbum() {
  const doc = editorDocument(3);
  const descriptions: Record<string, string> = {
    p6: "Bride hugging her mother before the ceremony",
    p7: "Groomsmen laughing at the reception",
    p8: "Couple cutting the cake",
    p0: "Bride and her mother dancing",
  };
  doc.photos = doc.photos.map((photo) =>
    descriptions[photo.photo_id] ? { ...photo, description: descriptions[photo.photo_id] } : photo,
  );
  return doc;
}

const frameOf = (editor: AlbumEditor, spreadId: string, frameId: string) =>
  editor.doc.spreads.find((s) => s.id === spreadId)!.frames.find((f) => f.id === frameId)!;

const searchBox = () => screen.getByLabelText("Describe the photo");

describe("the photo finder", () => {
  function openFinder(doc: AlbumDocument, target: (doc: AlbumDocument) => FindPhotoTarget) {
    const closed: number[] = [];
    const editor = withEditor(doc, (current) => (
      <FindPhotoPopover editor={current} target={target(doc)} onClose={() => closed.push(1)} />
    ));
    return { editor, closed };
  }
  const frameTarget = (doc: AlbumDocument): FindPhotoTarget => ({
    mode: "frame",
    spreadId: "s1",
    frameId: doc.spreads[1].frames[1].id,
    x: 40,
    y: 40,
  });

  it("swaps the clicked result into the frame, a synonym finding it, and closes", () => {
    const doc = describedAlbum();
    const { editor, closed } = openFinder(doc, frameTarget);
    const input = searchBox();
    expect(input).toHaveAttribute("placeholder", "Describe the photo for this spot…");
    fireEvent.change(input, { target: { value: "mum" } });
    const results = within(screen.getByRole("list", { name: "Matching photos" })).getAllByRole(
      "button",
    );
    // The placed photo says it is used; the unplaced one does not.
    expect(results.map((button) => button.textContent)).toEqual(["Used", ""]);
    fireEvent.click(screen.getByRole("button", { name: doc.photos[6].description as string }));
    expect(frameOf(editor(), "s1", doc.spreads[1].frames[1].id).photoId).toBe("p6");
    expect(closed).toHaveLength(1);
  });

  it("takes the first result on Enter", () => {
    const doc = describedAlbum();
    const { editor } = openFinder(doc, frameTarget);
    const input = searchBox();
    fireEvent.change(input, { target: { value: "cake cutting" } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(frameOf(editor(), "s1", doc.spreads[1].frames[1].id).photoId).toBe("p8");
  });

  it.each([
    ["stop words only", "show me the photos", "Nothing matches “show me the photos”."],
    ["unknown words", "zebra", "Nothing matches “zebra”."],
  ])("says nothing matches for %s", (_name, query, text) => {
    openFinder(describedAlbum(), frameTarget);
    const input = searchBox();
    fireEvent.change(input, { target: { value: query } });
    expect(screen.getByText(new RegExp(`^${text}`))).toBeInTheDocument();
  });

  it("offers the examples, a chip filling the box, and says when nothing was analysed", () => {
    openFinder(editorDocument(3), frameTarget);
    const input = searchBox();
    expect(
      screen.getByText("Say who's in it or what's happening. Pick one to swap it in."),
    ).toBeInTheDocument();
    expect(
      screen.getByText("These photos haven't been analyzed yet, so there's nothing to search."),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "first dance" }));
    expect(input).toHaveValue("first dance");
  });

  it("leaves hidden photos out", () => {
    const doc = describedAlbum();
    doc.photos = doc.photos.map((photo) =>
      photo.photo_id === "p6" ? { ...photo, hidden: true } : photo,
    );
    openFinder(doc, frameTarget);
    const input = searchBox();
    fireEvent.change(input, { target: { value: "mother" } });
    expect(screen.queryByRole("button", { name: /hugging/ })).toBeNull();
    expect(screen.getByRole("button", { name: /dancing/ })).toBeInTheDocument();
  });

  it("in page mode numbers up to ten picks, ignores an eleventh, and fills the page", () => {
    const doc = editorDocument(6);
    doc.photos = doc.photos.map((photo) => ({ ...photo, description: `bride ${photo.photo_id}` }));
    const { editor, closed } = openFinder(doc, () => ({
      mode: "page",
      spreadId: "s2",
      side: "left",
      x: 0,
      y: 0,
    }));
    const input = searchBox();
    expect(input).toHaveAttribute("placeholder", "Describe photos for the left page…");
    expect(screen.getByText("Nothing picked yet")).toBeInTheDocument();
    const replace = screen.getByRole("button", { name: "Replace left page" });
    expect(replace).toBeDisabled();
    fireEvent.change(input, { target: { value: "bride" } });
    const results = within(screen.getByRole("list", { name: "Matching photos" })).getAllByRole(
      "button",
    );
    expect(results).toHaveLength(doc.photos.length);
    results.slice(0, 11).forEach((button) => fireEvent.click(button));
    expect(screen.getByText("10 picked · up to 10")).toBeInTheDocument();
    expect(results[10]).toHaveAttribute("aria-pressed", "false");
    expect(results[9]).toHaveTextContent("10");
    // Unpicking renumbers the rest.
    fireEvent.click(results[0]);
    expect(results[1]).toHaveTextContent(/1$/);
    results.slice(2, 10).forEach((button) => fireEvent.click(button));
    const picked = results.slice(1, 2).map((button) => button.getAttribute("aria-label"));
    expect(screen.getByText("1 picked · up to 10")).toBeInTheDocument();
    fireEvent.keyDown(input, { key: "Enter" });
    const left = editor()
      .doc.spreads.find((s) => s.id === "s2")!
      .frames.filter((f) => f.pageSide === "left" && f.photoId);
    expect(left.map((f) => `bride ${f.photoId}`)).toEqual(picked);
    expect(closed).toHaveLength(1);
  });

  it("closes on Escape and on a press outside, not on a press inside", () => {
    const { closed } = openFinder(describedAlbum(), frameTarget);
    const input = searchBox();
    fireEvent.mouseDown(input);
    expect(closed).toHaveLength(0);
    fireEvent.mouseDown(document.body);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(closed).toHaveLength(2);
  });

  it("shows nothing for a spread that is gone", () => {
    openFinder(describedAlbum(), () => ({ ...frameTarget(describedAlbum()), spreadId: "gone" }));
    expect(screen.queryByTestId("album-photo-finder")).toBeNull();
  });
});

describe("right click on a frame", () => {
  function renderOverlays(doc: AlbumDocument) {
    let overlays: ReturnType<typeof useFinderOverlays> | null = null;
    function Overlays({ editor }: { editor: AlbumEditor }) {
      overlays = useFinderOverlays(editor);
      return <>{overlays.overlay}</>;
    }
    const editor = withEditor(doc, (current) => <Overlays editor={current} />);
    return { editor, overlays: () => overlays! };
  }

  it("opens the menu on a photo, whose items act and close it", () => {
    const doc = describedAlbum();
    const frame = doc.spreads[1].frames[0];
    const { editor, overlays } = renderOverlays(doc);
    act(() => overlays().openForFrame({ spreadId: "s1", frameId: frame.id, x: 10, y: 10 }));
    const menu = screen.getByRole("menu", { name: "Frame" });
    expect(menu).toHaveTextContent("p0.jpg");
    fireEvent.click(within(menu).getByRole("menuitemradio", { name: "Fit" }));
    expect(frameOf(editor(), "s1", frame.id).crop.fit).toBe("fit");
    expect(screen.queryByRole("menu")).toBeNull();

    act(() => overlays().openForFrame({ spreadId: "s1", frameId: frame.id, x: 10, y: 10 }));
    expect(screen.getByRole("menuitemradio", { name: "Fit" })).toHaveAttribute(
      "aria-checked",
      "true",
    );
    fireEvent.click(screen.getByRole("menuitem", { name: "Remove, keep empty frame" }));
    expect(frameOf(editor(), "s1", frame.id).photoId).toBeNull();

    // The frame is empty now: the finder opens instead of the menu.
    act(() => overlays().openForFrame({ spreadId: "s1", frameId: frame.id, x: 10, y: 10 }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(screen.getByLabelText("Describe the photo")).toHaveAttribute(
      "placeholder",
      "Describe the photo for this spot…",
    );
  });

  it("hands over to the finder for the frame's page", () => {
    const doc = describedAlbum();
    const frame = doc.spreads[1].frames[1];
    const { overlays } = renderOverlays(doc);
    act(() => overlays().openForFrame({ spreadId: "s1", frameId: frame.id, x: 10, y: 10 }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Replace the right page…" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(screen.getByLabelText("Describe the photo")).toHaveAttribute(
      "placeholder",
      "Describe photos for the right page…",
    );
  });
});

describe("the empty-page panel", () => {
  /** s2 emptied; p4, p5 (taken between s1 and s3) not placed. */
  function emptied() {
    const doc = editorDocument(3, 2);
    doc.spreads[2] = {
      ...doc.spreads[2],
      origin: "user",
      frames: doc.spreads[2].frames.map((frame) => ({ ...frame, photoId: null, layers: [] })),
    };
    return doc;
  }

  it("adds the proposed photos with its button", () => {
    const editor = withEditor(emptied(), (current) => (
      <EmptySpreadFiller editor={current} spread={current.doc.spreads[2]} />
    ));
    expect(screen.getByRole("heading")).toHaveTextContent("Fill this spread");
    expect(screen.getByText(/^Tip: this spread would work best with/)).toHaveTextContent(
      "from the ceremony — taken between the spreads either side of this one.",
    );
    fireEvent.click(screen.getByRole("button", { name: "Use these 2" }));
    const filled = editor().doc.spreads[2].frames.flatMap((frame) => frame.photoId ?? []);
    expect(filled.sort()).toEqual(["p4", "p5"]);
  });

  it("removes the spread, which only the whole-spread panel offers", () => {
    const editor = withEditor(emptied(), (current) => (
      <>
        <EmptySpreadFiller editor={current} spread={current.doc.spreads[2]} side="left" />
        <EmptySpreadFiller editor={current} spread={current.doc.spreads[2]} />
      </>
    ));
    expect(screen.getAllByText(/or drag photos here from the tray/)).toHaveLength(2);
    expect(screen.getAllByRole("button", { name: "Remove spread" })).toHaveLength(1);
    fireEvent.click(screen.getByRole("button", { name: "Remove spread" }));
    expect(editor().doc.spreads.map((spread) => spread.id)).not.toContain("s2");
  });
});
