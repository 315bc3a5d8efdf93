// The editor's "Flip" view: the album as a bound book. Renders the page images, opens at the
// active spread, and offers the header's page buttons, fullscreen, music, sharing and the way
// back, the footer's views and the keyboard.
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { Button } from "../../../ui";
import { isEditableTarget } from "../../window/lib/shortcuts";
import { albumSizeIn, type AlbumDocument } from "../../model";
import { viewCount, viewLabel, viewOfSpread, viewSides, type BookSide } from "../lib/book";
import { flipKeyAction } from "../lib/flip_keys";
import { useFlipbookSides, type FlipbookSidesOptions } from "../hooks/use_flipbook_sides";
import { useFullscreen } from "../hooks/use_fullscreen";
import { FlipbookView, type FlipbookHandle } from "./flipbook_view";

export const FLIP_BACKGROUND =
  "radial-gradient(120% 90% at 50% 40%, #f7f5f1 0%, #ece8e1 62%, #e2ddd4 100%)";

export interface FlipbookScreenProps {
  editor: { doc: AlbumDocument; activeSpreadId: string | null };
  onExit: () => void;
  shareControl?: ReactNode;
  musicControl?: ReactNode;
  /** For tests: how the page images are made and shown. */
  sidesOptions?: FlipbookSidesOptions;
}

function Preparing({ done, total }: { done: number; total: number }) {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-3" role="status">
      <div className="h-1.5 w-64 overflow-hidden rounded-full bg-black/10">
        <div
          className="h-full bg-nobra-fg/60 transition-[width]"
          style={{ width: `${total ? (100 * done) / total : 0}%` }}
        />
      </div>
      <p className="text-[13px] text-nobra-gray-500">
        {done > 0 ? `Printing page ${done} of ${total}…` : "Binding your album…"}
      </p>
    </div>
  );
}

function Thumbnails(props: {
  sides: BookSide[];
  urls: (string | null)[];
  view: number;
  onPick: (view: number) => void;
}) {
  const views = viewCount(props.sides.length);
  return (
    <div className="flex min-w-0 gap-1.5 overflow-x-auto py-1">
      {Array.from({ length: views }, (_, v) => {
        const { left, right } = viewSides(v, props.sides.length);
        const shown = [left, right].filter((side): side is number => side !== null);
        return (
          <button
            key={v}
            type="button"
            aria-label={`Go to ${viewLabel(props.sides, v)}`}
            aria-current={v === props.view ? "page" : undefined}
            onClick={() => props.onPick(v)}
            className={`flex h-8 shrink-0 overflow-hidden rounded-sm bg-white shadow-sm ${
              v === props.view ? "ring-2 ring-nobra-fg" : "ring-1 ring-black/10"
            }`}
            style={{ width: shown.length === 2 ? 64 : 32 }}
          >
            {shown.map((side) =>
              props.urls[side] ? (
                <img key={side} src={props.urls[side]!} alt="" className="h-full flex-1" />
              ) : (
                <span key={side} className="h-full flex-1" />
              ),
            )}
          </button>
        );
      })}
    </div>
  );
}

export function FlipbookScreen({
  editor,
  onExit,
  shareControl,
  musicControl,
  sidesOptions,
}: FlipbookScreenProps) {
  const { doc } = editor;
  const activeIndex = doc.spreads.findIndex((spread) => spread.id === editor.activeSpreadId);
  const openingView = (sides: BookSide[]) =>
    activeIndex < 0 ? 0 : viewOfSpread(sides, activeIndex);
  const state = useFlipbookSides(doc, openingView, sidesOptions);
  const [view, setView] = useState<number | null>(null);
  const [busy, setBusy] = useState(false);
  const book = useRef<FlipbookHandle>(null);
  const fullscreen = useFullscreen();
  const ready = state.kind === "ready" ? state : null;

  // Each new book opens at its own opening view.
  const [startView, setStartView] = useState(0);
  useEffect(() => {
    if (!ready) return;
    const start = openingView(ready.sides);
    setStartView(start);
    setView(start);
    // Only a new book moves the view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ready?.images]);

  const urls = useMemo(
    () => (ready && view !== null ? ready.images.show(view) : []),
    [ready, view],
  );

  const exit = useRef(onExit);
  exit.current = onExit;
  useEffect(() => {
    if (!ready) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || event.metaKey || event.ctrlKey || event.altKey) return;
      if (isEditableTarget(event.target)) return;
      const action = flipKeyAction(event.key, fullscreen.active);
      if (!action) return;
      event.preventDefault();
      const last = viewCount(ready.sides.length) - 1;
      if (action === "next") book.current?.next();
      else if (action === "prev") book.current?.prev();
      else if (action === "first") book.current?.goTo(0);
      else if (action === "last") book.current?.goTo(last);
      else exit.current();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [ready, fullscreen.active]);

  const views = ready ? viewCount(ready.sides.length) : 0;
  const shownView = ready && view !== null ? view : null;
  const { width, height } = albumSizeIn(doc);
  return (
    <div
      className="absolute inset-0 flex flex-col"
      style={{ background: FLIP_BACKGROUND }}
      data-testid="flipbook-screen"
    >
      <header className="flex shrink-0 items-center gap-3 px-4 py-2">
        <div className="min-w-0">
          <h2 className="text-[13px] font-semibold">Flip through</h2>
          <p className="truncate text-[12px] text-nobra-gray-500" data-testid="flipbook-label">
            {ready && shownView !== null ? viewLabel(ready.sides, shownView) : ""}
          </p>
        </div>
        <div className="mx-auto flex items-center gap-2">
          <Button
            variant="ghost"
            size="sm"
            disabled={!ready || shownView === 0}
            onClick={() => book.current?.prev()}
          >
            Previous page (←)
          </Button>
          <span
            className="min-w-[56px] text-center text-[12px] tabular-nums"
            data-testid="flipbook-counter"
          >
            {shownView !== null ? `${shownView + 1} / ${views}` : "—"}
          </span>
          <Button
            variant="ghost"
            size="sm"
            disabled={!ready || shownView === views - 1}
            onClick={() => book.current?.next()}
          >
            Next page (→)
          </Button>
        </div>
        <div className="flex items-center gap-2">
          {fullscreen.supported && (
            <Button variant="ghost" size="sm" onClick={fullscreen.toggle}>
              {fullscreen.active ? "Exit fullscreen" : "Fullscreen"}
            </Button>
          )}
          {musicControl}
          {shareControl}
          <Button variant="secondary" size="sm" onClick={onExit}>
            Back to editor
          </Button>
        </div>
      </header>
      <div className="min-h-0 flex-1">
        {state.kind === "preparing" && <Preparing done={state.done} total={state.total} />}
        {state.kind === "failed" && (
          <p className="flex h-full items-center justify-center text-[13px]" role="alert">
            {state.message}
          </p>
        )}
        {ready && shownView !== null && (
          <FlipbookView
            key={String(startView) + ready.sides.length}
            ref={book}
            sides={urls}
            pageAspect={width / height}
            startView={startView}
            onViewChange={setView}
            onBusyChange={setBusy}
          />
        )}
      </div>
      <footer className="flex shrink-0 items-center gap-4 px-4 py-2">
        {ready && shownView !== null && (
          <Thumbnails
            sides={ready.sides}
            urls={urls}
            view={shownView}
            onPick={(v) => book.current?.goTo(v)}
          />
        )}
        <p className="ml-auto shrink-0 text-[12px] text-nobra-gray-500">
          {busy ? "\u00a0" : "Drag a page corner, click a page, or use ← →"}
        </p>
      </footer>
    </div>
  );
}
