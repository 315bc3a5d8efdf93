// A coach-mark tour: a card beside each step's target, the rest of the window dimmed, moving on
// by "Next", a click on the target or a key.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import {
  TOUR_CARD_WIDTH,
  TOUR_DEFAULT_PADDING,
  TOUR_LOOKAHEAD,
  TOUR_MISSING_AFTER_MS,
  TOUR_OPTIONAL_SKIP_MS,
  tourCardPosition,
  type Box,
  type GuidedTourDef,
} from "../../lib/guided_tour";
import { Button } from "../button/button";
import { IconButton } from "../icon_button/icon_button";
import { CloseIcon } from "../icons/icons";

/** A step's drawing in its 56-pixel box. */
export function TourIllustration({ children }: { children: ReactNode }) {
  return (
    <div className="flex h-14 w-14 items-center justify-center rounded-2xl bg-nobra-primary/10 text-nobra-fg">
      {children}
    </div>
  );
}

function findTarget(name: string | undefined): HTMLElement | null {
  if (!name) return null;
  for (const el of document.querySelectorAll<HTMLElement>(`[data-tour="${name}"]`)) {
    const box = el.getBoundingClientRect();
    if (box.width > 0 && box.height > 0) return el;
  }
  return null;
}

const padded = (el: HTMLElement, padding: number): Box => {
  const r = el.getBoundingClientRect();
  return {
    left: r.left - padding,
    top: r.top - padding,
    width: r.width + padding * 2,
    height: r.height + padding * 2,
  };
};

const moved = (a: Box | null, b: Box | null) =>
  !a ||
  !b ||
  Math.abs(a.left - b.left) >= 0.5 ||
  Math.abs(a.top - b.top) >= 0.5 ||
  Math.abs(a.width - b.width) >= 0.5 ||
  Math.abs(a.height - b.height) >= 0.5;

export interface GuidedTourProps {
  tour: GuidedTourDef;
  open: boolean;
  onClose: (completed: boolean) => void;
  /** The drawings the steps name. */
  illustrations?: Readonly<Record<string, () => ReactNode>>;
}

export function GuidedTour({ tour, open, onClose, illustrations = {} }: GuidedTourProps) {
  const [index, setIndex] = useState(0);
  const [box, setBox] = useState<Box | null>(null);
  const [missing, setMissing] = useState(false);
  const [cardHeight, setCardHeight] = useState(220);
  const cardRef = useRef<HTMLDivElement>(null);
  const waitingSince = useRef(0);
  const scrolled = useRef<HTMLElement | null>(null);
  const step = tour.steps[index];
  const last = index === tour.steps.length - 1;
  const close = useRef(onClose);
  close.current = onClose;

  useEffect(() => {
    if (open) setIndex(0);
  }, [open]);

  // Each frame: follow the target, or jump ahead to a later step already showing.
  useEffect(() => {
    if (!open || !step) return;
    waitingSince.current = performance.now();
    setMissing(false);
    setBox(null);
    let frame = 0;
    const visibleLater = (pickClick: boolean) => {
      for (let k = index + 1; k <= Math.min(index + TOUR_LOOKAHEAD, tour.steps.length - 1); k++) {
        const later = tour.steps[k];
        if (!later.target || later.target === step.target) continue;
        if ((later.advance?.type === "click") !== pickClick) continue;
        if (findTarget(later.target)) return k;
      }
      return -1;
    };
    const tick = () => {
      const el = findTarget(step.target);
      if (step.target && el) {
        if (scrolled.current !== el) {
          scrolled.current = el;
          el.scrollIntoView({ block: "nearest" });
        }
        const next = padded(el, step.padding ?? TOUR_DEFAULT_PADDING);
        setBox((old) => (moved(old, next) ? next : old));
        setMissing(false);
      } else if (step.target) {
        setBox(null);
        const ahead = visibleLater(false);
        const jump = ahead >= 0 ? ahead : visibleLater(true);
        if (jump >= 0) {
          setIndex(jump);
          return;
        }
        const waited = performance.now() - waitingSince.current;
        if (step.optional && waited > TOUR_OPTIONAL_SKIP_MS) {
          setIndex((i) => Math.min(i + 1, tour.steps.length - 1));
          return;
        }
        if (waited > TOUR_MISSING_AFTER_MS) setMissing(true);
      }
      frame = requestAnimationFrame(tick);
    };
    frame = requestAnimationFrame(tick);
    return () => cancelAnimationFrame(frame);
  }, [open, index, step, tour.steps]);

  // Click and key steps move on by themselves; Escape leaves the tour unfinished.
  useEffect(() => {
    if (!open || !step) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const here = index;
    const onClick = (event: MouseEvent) => {
      if (step.advance?.type !== "click") return;
      const el = findTarget(step.target);
      if (el && event.target instanceof Node && el.contains(event.target)) {
        timer = setTimeout(() => setIndex((i) => (i === here ? i + 1 : i)), 250);
      }
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        close.current(false);
        return;
      }
      const advance = step.advance;
      if (advance?.type === "key" && advance.keys.includes(event.key)) {
        timer = setTimeout(() => setIndex((i) => (i === here ? i + 1 : i)), 350);
      }
    };
    document.addEventListener("click", onClick, true);
    document.addEventListener("keydown", onKey);
    return () => {
      clearTimeout(timer);
      document.removeEventListener("click", onClick, true);
      document.removeEventListener("keydown", onKey);
    };
  }, [open, index, step]);

  // The card is placed by its height, which its text decides.
  useLayoutEffect(() => {
    const height = cardRef.current?.offsetHeight;
    if (height && height !== cardHeight) setCardHeight(height);
  }, [cardHeight, index, box]);

  if (!open || !step) return null;
  const view = { width: window.innerWidth, height: window.innerHeight };
  const position = tourCardPosition(
    box,
    { width: TOUR_CARD_WIDTH, height: cardHeight },
    view,
    step.placement,
  );
  const dim = step.allowOutside ? "rgba(0,0,0,0.4)" : "rgba(0,0,0,0.62)";
  const waiting = step.target && !box;
  const body = !waiting
    ? step.body
    : missing
      ? "This part of the screen isn't showing right now. Press Next to carry on."
      : (step.waitingHint ?? "One moment — waiting for this screen to open…");
  const illustration =
    step.illustration && (box || !step.target) ? illustrations[step.illustration] : null;

  return createPortal(
    <div className="fixed inset-0 z-[900]" style={{ pointerEvents: "none" }}>
      <Dimmer box={box} colour={dim} blocks={!step.allowOutside} />
      {box && step.advance?.type === "click" ? (
        <div
          className="absolute animate-pulse rounded-xl ring-2 ring-nobra-primary"
          style={{ left: box.left, top: box.top, width: box.width, height: box.height }}
        />
      ) : null}
      <div
        ref={cardRef}
        role="dialog"
        aria-label={`Guide: ${step.title}`}
        className="absolute flex flex-col gap-3 rounded-2xl bg-nobra-bg p-4 text-nobra-fg shadow-2xl ring-1 ring-nobra-border"
        style={{
          left: position.left,
          top: position.top,
          width: TOUR_CARD_WIDTH,
          pointerEvents: "auto",
        }}
      >
        <div className="flex items-start justify-between gap-2">
          {illustration ? <TourIllustration>{illustration()}</TourIllustration> : <span />}
          <IconButton size="sm" aria-label="Close guide" onClick={() => onClose(false)}>
            <CloseIcon className="h-3.5 w-3.5" />
          </IconButton>
        </div>
        <p className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
          Step {index + 1} of {tour.steps.length}
        </p>
        <h2 className="text-[15px] font-semibold">{step.title}</h2>
        <p className="text-[13px] leading-relaxed text-nobra-gray-400">{body}</p>
        {step.advance?.type === "click" && box ? (
          <p className="text-[12px] font-medium text-nobra-primary">
            Click the highlighted spot to continue
          </p>
        ) : null}
        {step.advance?.type === "key" && box ? (
          <p className="text-[12px] font-medium text-nobra-primary">
            Press {step.advance.label} to try it
          </p>
        ) : null}
        <div className="flex items-center gap-2">
          <div className="mr-auto flex gap-1" aria-hidden="true">
            {tour.steps.map((s, i) => (
              <span
                key={s.id}
                className={`h-1.5 w-1.5 rounded-full ${i === index ? "bg-nobra-primary" : "bg-nobra-border"}`}
              />
            ))}
          </div>
          {index > 0 ? (
            <Button size="sm" variant="ghost" onClick={() => setIndex(index - 1)}>
              Back
            </Button>
          ) : null}
          <Button size="sm" onClick={() => (last ? onClose(true) : setIndex(index + 1))}>
            {index === 0 ? "Let's go" : last ? "Done" : "Next"}
          </Button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

/** The dimmed rest of the window around the highlight; it swallows clicks unless allowed. */
function Dimmer({ box, colour, blocks }: { box: Box | null; colour: string; blocks: boolean }) {
  const events = blocks ? "auto" : "none";
  if (!box)
    return (
      <div className="absolute inset-0" style={{ background: colour, pointerEvents: events }} />
    );
  const right = box.left + box.width;
  const bottom = box.top + box.height;
  const parts = [
    { left: 0, top: 0, width: "100%", height: Math.max(0, box.top) },
    { left: 0, top: bottom, width: "100%", bottom: 0 },
    { left: 0, top: box.top, width: Math.max(0, box.left), height: box.height },
    { left: right, top: box.top, right: 0, height: box.height },
  ];
  return (
    <>
      {parts.map((style, i) => (
        <div
          key={i}
          className="absolute"
          style={{ ...style, background: colour, pointerEvents: events }}
        />
      ))}
    </>
  );
}
