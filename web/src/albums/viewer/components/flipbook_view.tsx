// The book on screen: the page elements and the three canvases the turn engine moves and draws.
// The page size follows the area; the engine is rebuilt when the number of sides, the aspect or
// the overhang change, and destroyed (frames and listeners ended) when the book goes.
import { useImperativeHandle, useLayoutEffect, useRef, useState, type Ref } from "react";
import { FlipbookEngine } from "../lib/flipbook_engine";
import { fitPageSize } from "../lib/turn_geometry";

export interface FlipbookHandle {
  next(): void;
  prev(): void;
  goTo(view: number): void;
}

export interface FlipbookViewProps {
  /** Each side's image address (null where it is not loaded). */
  sides: (string | null)[];
  /** Page width over height. */
  pageAspect: number;
  boardOverhang?: number;
  boardColor?: string;
  startView?: number;
  onViewChange?: (view: number) => void;
  onBusyChange?: (busy: boolean) => void;
  ref?: Ref<FlipbookHandle>;
}

function useAreaSize(area: React.RefObject<HTMLDivElement | null>) {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const element = area.current;
    if (!element) return;
    const measure = () => setSize({ width: element.clientWidth, height: element.clientHeight });
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [area]);
  return size;
}

export function FlipbookView(props: FlipbookViewProps) {
  const { sides, pageAspect, boardOverhang = 0, startView = 0 } = props;
  const area = useRef<HTMLDivElement>(null);
  const shift = useRef<HTMLDivElement>(null);
  const book = useRef<HTMLDivElement>(null);
  const base = useRef<HTMLCanvasElement>(null);
  const under = useRef<HTMLCanvasElement>(null);
  const over = useRef<HTMLCanvasElement>(null);
  const sideElements = useRef<(HTMLDivElement | null)[]>([]);
  const engine = useRef<FlipbookEngine | null>(null);
  const callbacks = useRef(props);
  callbacks.current = props;
  const view = useRef(startView);
  const areaSize = useAreaSize(area);
  const page = fitPageSize(areaSize, pageAspect, boardOverhang);

  useImperativeHandle(props.ref, () => ({
    next: () => engine.current?.next(),
    prev: () => engine.current?.prev(),
    goTo: (target) => engine.current?.goTo(target),
  }));

  const count = sides.length;
  const pageSize = useRef(page);
  pageSize.current = page;
  useLayoutEffect(() => {
    if (!shift.current || !book.current) return;
    const built = new FlipbookEngine(
      {
        shift: shift.current,
        book: book.current,
        sides: sideElements.current.slice(0, count).filter((e): e is HTMLDivElement => !!e),
        base: base.current ?? undefined,
        under: under.current ?? undefined,
        over: over.current ?? undefined,
      },
      {
        startView: view.current,
        boardOverhang,
        boardColor: props.boardColor,
        reducedMotion: window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false,
        onViewChange: (next) => {
          view.current = next;
          callbacks.current.onViewChange?.(next);
        },
        onBusyChange: (busy) => callbacks.current.onBusyChange?.(busy),
      },
    );
    built.setSize(pageSize.current.width, pageSize.current.height);
    engine.current = built;
    return () => {
      built.destroy();
      if (engine.current === built) engine.current = null;
    };
    // The colour is read when the book is built; the size is applied below.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [count, pageAspect, boardOverhang]);

  useLayoutEffect(() => {
    engine.current?.setSize(page.width, page.height);
  }, [page.width, page.height]);

  return (
    <div ref={area} className="relative h-full w-full overflow-hidden">
      <div
        className="absolute top-1/2 left-1/2"
        style={{
          width: 2 * page.width,
          height: page.height,
          marginLeft: -page.width,
          marginTop: -page.height / 2,
        }}
      >
        <div ref={shift} className="absolute inset-0">
          <div
            ref={book}
            data-testid="flipbook-book"
            className="relative h-full w-full touch-none select-none"
          >
            <canvas ref={base} aria-hidden style={{ zIndex: 0 }} />
            {sides.map((url, index) => (
              <div
                key={index}
                ref={(element) => {
                  sideElements.current[index] = element;
                }}
                data-testid="flipbook-side"
                className="absolute top-0 left-0 overflow-hidden bg-white"
                style={{
                  width: page.width,
                  height: page.height,
                  visibility: "hidden",
                  backfaceVisibility: "hidden",
                }}
              >
                {url && (
                  <img
                    src={url}
                    alt=""
                    draggable={false}
                    className="pointer-events-none h-full w-full"
                  />
                )}
              </div>
            ))}
            <canvas ref={under} aria-hidden style={{ zIndex: 2 }} />
            <canvas ref={over} aria-hidden style={{ zIndex: 4 }} />
          </div>
        </div>
      </div>
    </div>
  );
}
