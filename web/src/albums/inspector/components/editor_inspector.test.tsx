import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import type { AlbumStyle } from "../../../lib";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import { setLayoutStyle } from "../../layout";
import { findLayoutTemplate, type AlbumDocument } from "../../model";
import { SPACING_UNIT_KEY } from "../lib/units";
import { EditorInspector } from "./editor_inspector";

let editor: AlbumEditor;

function Harness({ doc, style }: { doc: AlbumDocument; style: AlbumStyle | null }) {
  editor = useAlbumEditorDocument(doc, { recordAction: () => undefined });
  return <EditorInspector editor={editor} styleProfile={style} />;
}

function renderInspector(
  doc: AlbumDocument = editorDocument(2, 2),
  style: AlbumStyle | null = null,
) {
  return render(<Harness doc={doc} style={style} />);
}

const focus = (spreadId: string) => act(() => editor.focusSpread(spreadId));
const spread = (id: string) => editor.doc.spreads.find((entry) => entry.id === id)!;
const photoTab = () => screen.getByRole("tab", { name: /^Photo/ });

/** Types into a field and leaves it, as a person would. */
function typeAndLeave(field: HTMLElement, text: string) {
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: text } });
  fireEvent.blur(field);
}

beforeEach(() => window.localStorage.clear());
afterEach(() => setLayoutStyle(null));

describe("the inspector without a spread", () => {
  it("shows the album's figures", () => {
    const doc = { ...editorDocument(1), spreads: [], pageBudget: { max_pages: 20, used_pages: 6 } };
    renderInspector(doc);
    expect(screen.getByText("Select a spread or photo frame to edit")).toBeInTheDocument();
    expect(screen.getByText("Pages").nextSibling).toHaveTextContent("6 / 20");
    expect(screen.getByText("Spreads").nextSibling).toHaveTextContent("0");
  });
});

describe("the Photo tab", () => {
  it("is disabled on a spread without frames, and the Page tab shows instead", () => {
    renderInspector();
    focus("s2");
    act(() => editor.setInspectorTab("photo"));
    // The spread loses its frames under the open tab.
    act(
      () =>
        void editor.commit((doc) => ({
          ...doc,
          spreads: doc.spreads.map((entry) =>
            entry.id === "s2" ? { ...entry, frames: [] } : entry,
          ),
        })),
    );
    expect(spread("s2").frames).toEqual([]);
    expect(photoTab()).toBeDisabled();
    expect(screen.getByRole("tab", { name: "Page" })).toHaveAttribute("aria-selected", "true");
    expect(
      screen.getByText(
        "Drag photos from the tray onto this spread — it lays itself out around them.",
      ),
    ).toBeInTheDocument();
  });

  it("counts the frames of a spread with several, and edits the one picked on its strip", () => {
    renderInspector();
    focus("s1");
    expect(photoTab()).toHaveTextContent("Photo4");
    fireEvent.click(photoTab());
    const strip = screen.getByText("Photos on spread").parentElement!;
    const thumbs = within(strip).getAllByRole("button");
    expect(thumbs).toHaveLength(4);
    fireEvent.click(thumbs[2]);
    const third = spread("s1").frames[2];
    expect(editor.selection).toEqual({ type: "frame", spreadId: "s1", frameId: third.id });
    expect(thumbs[2]).toHaveAttribute("aria-pressed", "true");
    expect(thumbs[2]).toHaveAttribute("title", `${third.photoId}.jpg`);
  });

  it("on an empty back cover says to pick a photo and offers only the frame's size", () => {
    renderInspector();
    const back = editor.doc.spreads.at(-1)!;
    focus(back.id);
    fireEvent.click(photoTab());
    expect(screen.getByText("No photo in this frame — pick one from the tray")).toBeInTheDocument();
    expect(screen.queryByText("Crop")).toBeNull();
    expect(screen.getByText("Frame size & position")).toBeInTheDocument();
  });
});

describe("album spacing", () => {
  const field = () => screen.getByRole("textbox", { name: /^Between photos in/ });

  it.each([
    ["1.2.3", null],
    ["", null],
    ["5", 2],
    ["0.25", 0.25],
  ])("typing %j commits %s inches", (text, inches) => {
    renderInspector();
    focus("s1");
    const before = editor.doc;
    const shown = (field() as HTMLInputElement).value;
    typeAndLeave(field(), text);
    if (inches === null) {
      expect(editor.doc).toBe(before);
      expect(field()).toHaveValue(shown);
    } else {
      expect(editor.doc.spacingIn).toBe(inches);
      expect(field()).toHaveValue(String(inches));
    }
  });

  it("in centimetres shows the 3/8-inch mat size as 0.95 and marks it chosen", () => {
    renderInspector();
    focus("s1");
    fireEvent.click(screen.getAllByRole("radio", { name: "cm" })[0]);
    expect(window.localStorage.getItem(SPACING_UNIT_KEY)).toBe("cm");
    const medium = screen.getByRole("button", { name: "Medium" });
    expect(medium).toHaveAttribute("title", "0.95 cm");
    fireEvent.click(medium);
    expect(editor.doc.spacingIn).toBe(0.375);
    expect(field()).toHaveValue("0.95");
    expect(field()).toHaveAccessibleName("Between photos in centimetres");
    expect(medium).toHaveAttribute("aria-pressed", "true");
  });

  it("commits a field on Enter", () => {
    renderInspector();
    focus("s1");
    fireEvent.focus(field());
    fireEvent.change(field(), { target: { value: "0.5" } });
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(editor.doc.spacingIn).toBe(0.5);
  });

  it("offers the studio's usual mat size and applies it", () => {
    const style: AlbumStyle = { ready: true, preferred_spacing: 0.375 / 12 };
    renderInspector(editorDocument(2, 2), style);
    focus("s1");
    fireEvent.click(screen.getByRole("button", { name: "You usually use Medium — apply it" }));
    expect(editor.doc.spacingIn).toBe(0.375);
    expect(screen.queryByText(/You usually use/)).toBeNull();
  });

  it("clears the fold with None", () => {
    renderInspector({ ...editorDocument(2, 2), spineGapIn: 0.25 });
    focus("s1");
    expect(screen.getByRole("textbox", { name: "At the fold in inches" })).toHaveValue("0.25");
    fireEvent.click(
      within(screen.getByRole("group", { name: "At the fold" })).getByRole("button", {
        name: "None",
      }),
    );
    expect(editor.doc.spineGapIn ?? 0).toBe(0);
  });
});

describe("the Page tab of a cover", () => {
  it("sets the spine width, capped at 4 inches, and cannot delete the cover", () => {
    renderInspector();
    focus("front");
    expect(
      screen.getByText(
        "One photo on the front board — drag a new photo from the tray onto it to swap.",
      ),
    ).toBeInTheDocument();
    typeAndLeave(screen.getByRole("textbox", { name: "Spine width in inches" }), "9");
    expect(editor.doc.spineWidthIn).toBe(4);
    const remove = screen.getByRole("button", { name: "Delete" });
    expect(remove).toBeDisabled();
    expect(remove).toHaveAttribute("title", "The cover is part of the book and can't be deleted");
    expect(screen.queryByText("Re-layout")).toBeNull();
  });
});

describe("the Page tab of a page spread", () => {
  it("lists suggestions, the first as best fit, and lays the spread out with one", () => {
    renderInspector();
    focus("s1");
    const cards = screen.getAllByTestId("album-layout-suggestion");
    expect(cards.length).toBeGreaterThan(1);
    expect(cards.length).toBeLessThanOrEqual(8);
    expect(within(cards[0]).getByText("BEST FIT")).toBeInTheDocument();
    const pick = cards.find((card) => card.getAttribute("aria-current") !== "true")!;
    const title = pick.getAttribute("title")!;
    fireEvent.click(pick);
    const laid = spread("s1");
    const labels = [laid.leftLayout, laid.rightLayout].map((id) => findLayoutTemplate(id)?.label);
    expect(labels.join(" · ")).toBe(title);
    expect(screen.getByRole("button", { name: title })).toHaveAttribute("aria-current", "true");
    expect(screen.getByText(/layouts fit these 4 photos · ranked by heroes/)).toBeInTheDocument();
  });

  it("locks the spread and says regenerate leaves it alone", () => {
    renderInspector();
    focus("s1");
    fireEvent.click(screen.getByRole("button", { name: "Lock spread" }));
    expect(spread("s1").locked).toBe(true);
    expect(screen.getByText("Regenerate and AI refinements won't touch it")).toBeInTheDocument();
  });

  it("sets the background from a preset", () => {
    renderInspector();
    focus("s1");
    fireEvent.click(screen.getByRole("button", { name: "Cream" }));
    expect(spread("s1").backgroundColor).toBe("#F5F0E8");
    expect(screen.getByRole("button", { name: "Cream" })).toHaveAttribute("aria-pressed", "true");
  });
});
