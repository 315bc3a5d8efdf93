import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { vi } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import { bookSides } from "../lib/book";
import type { RenderSides } from "../hooks/use_flipbook_sides";
import { FlipbookScreen } from "./flipbook_screen";

/** Page images made by hand: each render waits for `finish`, and addresses are counted. */
function fakeSides() {
  const runs: { doc: AlbumDocument; finish: () => void; progress: (done: number) => void }[] = [];
  const live = new Set<string>();
  let made = 0;
  const render: RenderSides = (doc, onProgress) =>
    new Promise((resolve) => {
      const sides = bookSides(doc.spreads);
      runs.push({
        doc,
        progress: (done) => onProgress(done, sides.length),
        finish: () =>
          setTimeout(() => resolve({ sides, blobs: sides.map(() => new Blob(["j"])) }), 5),
      });
    });
  const objectUrls = {
    create: () => {
      const url = `blob:side-${made++}`;
      live.add(url);
      return url;
    },
    revoke: (url: string) => void live.delete(url),
  };
  return { runs, live, options: { render, objectUrls, decode: async () => undefined } };
}

function Harness(props: { initial: AlbumDocument; fake: ReturnType<typeof fakeSides> }) {
  const [doc, setDoc] = useState(props.initial);
  const [open, setOpen] = useState(true);
  return (
    <>
      <button onClick={() => setDoc({ ...doc, spreads: doc.spreads.slice(0, -2) })}>
        Drop spreads
      </button>
      <button onClick={() => setOpen(false)}>Leave</button>
      {open && (
        <FlipbookScreen
          editor={{ doc, activeSpreadId: null }}
          onExit={() => setOpen(false)}
          sidesOptions={props.fake.options}
        />
      )}
    </>
  );
}

describe("the flip view", () => {
  beforeEach(() => {
    // The canvases draw nothing in this test page.
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null);
  });
  afterEach(() => vi.restoreAllMocks());

  it("shows the binding progress, then one spread's book of five views that turns with the keys", async () => {
    const fake = fakeSides();
    const onExit = vi.fn();
    render(
      <FlipbookScreen
        editor={{ doc: editorDocument(1), activeSpreadId: null }}
        onExit={onExit}
        sidesOptions={fake.options}
      />,
    );
    expect(screen.getByText("Binding your album…")).toBeInTheDocument();
    expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("—");
    act(() => fake.runs[0].progress(3));
    expect(screen.getByText("Printing page 3 of 8…")).toBeInTheDocument();
    act(() => fake.runs[0].finish());
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("1 / 5"));
    expect(screen.getByTestId("flipbook-label")).toHaveTextContent("Cover");
    expect(screen.getAllByRole("button", { name: /^Go to/ })).toHaveLength(5);

    fireEvent.keyDown(window, { key: "End" });
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("5 / 5"));
    fireEvent.keyDown(window, { key: "ArrowLeft" });
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("4 / 5"));
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onExit).toHaveBeenCalledTimes(1);
  });

  it("leaves keys typed into a field alone", async () => {
    const fake = fakeSides();
    render(
      <>
        <input aria-label="Note" />
        <FlipbookScreen
          editor={{ doc: editorDocument(1), activeSpreadId: null }}
          onExit={() => undefined}
          sidesOptions={fake.options}
        />
      </>,
    );
    act(() => fake.runs[0].finish());
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("1 / 5"));
    const hint = "Drag a page corner, click a page, or use ← →";
    fireEvent.keyDown(screen.getByLabelText("Note"), { key: "End" });
    // A turn that starts blanks the hint at once; a key in the field starts none.
    expect(screen.getByText(hint)).toBeInTheDocument();
    fireEvent.keyDown(window, { key: "End" });
    expect(screen.queryByText(hint)).toBeNull();
  });

  it("opens at the active spread", async () => {
    const fake = fakeSides();
    const doc = editorDocument(3);
    const pageSpreads = doc.spreads.filter((spread) => !spread.isCover);
    render(
      <FlipbookScreen
        editor={{ doc, activeSpreadId: pageSpreads[1].id }}
        onExit={() => undefined}
        sidesOptions={fake.options}
      />,
    );
    act(() => fake.runs[0].finish());
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("4 / 7"));
  });

  it("drops an overtaken render, releases the old images on a new spread list and all at leaving", async () => {
    const fake = fakeSides();
    render(<Harness initial={editorDocument(3)} fake={fake} />);
    act(() => fake.runs[0].finish());
    await waitFor(() => expect(screen.getByTestId("flipbook-counter")).toHaveTextContent("1 / 7"));
    expect(fake.live.size).toBeGreaterThan(0);

    fireEvent.click(screen.getByText("Drop spreads"));
    expect(fake.live.size).toBe(0);
    expect(screen.getByText("Binding your album…")).toBeInTheDocument();
    fireEvent.click(screen.getByText("Drop spreads"));
    // The first of the two newer renders ends after the second began: it is not shown.
    act(() => fake.runs[1].finish());
    act(() => fake.runs[2].finish());
    const views = Math.floor(bookSides(fake.runs[2].doc.spreads).length / 2) + 1;
    await waitFor(() =>
      expect(screen.getByTestId("flipbook-counter")).toHaveTextContent(`1 / ${views}`),
    );
    const shown = fake.live.size;
    expect(shown).toBeGreaterThan(0);
    expect(screen.getAllByRole("button", { name: /^Go to/ })).toHaveLength(views);

    fireEvent.click(screen.getByText("Leave"));
    expect(fake.live.size).toBe(0);
  });
});
