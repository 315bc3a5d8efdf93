// Framing the hero or band by hand: a drag moves the picture inside its frame, Ctrl/Cmd+wheel
// and the zoom dock zoom it. While a gesture runs nothing re-renders but the zoom dock: each step
// writes the picture's transform directly, and only a commit (the drag's end, the zoom's pause)
// leaves for the editor. Wheel steps are gathered and applied once per frame: a touchpad sends
// several between two frames, and only the last would be seen.
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type CSSProperties,
} from "react";
import {
  DEFAULT_FOCAL,
  clampHeroZoom,
  coverMediaRect,
  focalAfterDrag,
  wheelDeltaPixels,
  zoomAfterWheel,
  type FrameSizes,
} from "../lib/focal_geometry";
import { liveValue, type LiveValue } from "../lib/live_value";
import type { Framing } from "../lib/page_draft";
import type { FocalPoint } from "../lib/portfolio_items";

export const ZOOM_COMMIT_DELAY_MS = 400;
const CLICK_SLOP_PX = 2;
const HERO_CONTROL = "[data-hero-control], button, a, input, textarea, label, [role='button']";

export function isHeroControlTarget(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest(HERO_CONTROL) !== null;
}

export type ZoomTiming = "now" | "soon";

export interface HeroFocalEditor {
  frameRef: (element: HTMLElement | null) => void;
  /** The picture (image or video) that is moved and scaled. */
  mediaRef: (element: HTMLElement | null) => void;
  /** The picture's own size, from its load or metadata event. */
  onMediaSize(width: number, height: number): void;
  /** The picture's size at zoom 1; where it sits and its zoom are written as a transform. */
  mediaStyle: CSSProperties;
  /** The zoom shown now, also between commits. */
  liveZoom: LiveValue<number>;
  dragging: boolean;
  setZoom(value: number, timing: ZoomTiming): void;
}

/** Where the picture is drawn for a framing: a translate and scale of its zoom-1 size. */
export function framingTransform(sizes: FrameSizes, framing: Framing): string {
  const rect = coverMediaRect(sizes, framing.focal, framing.zoom);
  if (!rect) return "";
  return `translate(${rect.left}px, ${rect.top}px) scale(${clampHeroZoom(framing.zoom)})`;
}

export function useHeroFocalEditor(options: {
  enabled: boolean;
  mediaKey: string;
  committed: Framing;
  onCommit(framing: Framing): void;
}): HeroFocalEditor {
  const { enabled, mediaKey, committed, onCommit } = options;
  const [frame, setFrame] = useState<HTMLElement | null>(null);
  const media = useRef<HTMLElement | null>(null);
  const [frameSize, setFrameSize] = useState({ width: 0, height: 0 });
  const [mediaSize, setMediaSize] = useState({ key: mediaKey, width: 0, height: 0 });
  const [dragging, setDragging] = useState(false);
  const [liveZoom] = useState(() => liveValue(clampHeroZoom(committed.zoom)));
  const sizes: FrameSizes = {
    frameWidth: frameSize.width,
    frameHeight: frameSize.height,
    mediaWidth: mediaSize.key === mediaKey ? mediaSize.width : 0,
    mediaHeight: mediaSize.key === mediaKey ? mediaSize.height : 0,
  };
  /** The framing shown now; React state holds none of it, so a gesture renders nothing. */
  const live = useRef({ framing: committed, sizes, frame, onCommit });
  live.current.sizes = sizes;
  live.current.frame = frame;
  live.current.onCommit = onCommit;
  const zoomTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const present = useCallback(() => {
    const { framing, sizes: now, frame: shownIn } = live.current;
    if (media.current) media.current.style.transform = framingTransform(now, framing);
    if (shownIn) {
      shownIn.dataset.focalX = framing.focal.x.toFixed(4);
      shownIn.dataset.zoom = framing.zoom.toFixed(2);
    }
    liveZoom.set(framing.zoom);
  }, [liveZoom]);

  // A newly saved framing (or another picture) replaces the live one.
  const { x, y } = committed.focal;
  useLayoutEffect(() => {
    live.current.framing = { focal: { x, y }, zoom: clampHeroZoom(committed.zoom) };
  }, [x, y, committed.zoom, mediaKey]);
  // After every render: sizes may have changed, and a new element needs its transform.
  useLayoutEffect(present);

  const mediaRef = useCallback(
    (element: HTMLElement | null) => {
      media.current = element;
      if (element) present();
    },
    [present],
  );
  const onMediaSize = useCallback(
    (width: number, height: number) => setMediaSize({ key: mediaKey, width, height }),
    [mediaKey],
  );

  useEffect(() => {
    if (!frame) return;
    const observer = new ResizeObserver(([entry]) =>
      setFrameSize({ width: entry.contentRect.width, height: entry.contentRect.height }),
    );
    observer.observe(frame);
    return () => observer.disconnect();
  }, [frame]);

  const commit = useCallback(() => {
    const { framing, onCommit: report } = live.current;
    report({ focal: framing.focal, zoom: framing.zoom });
  }, []);

  const setZoom = useCallback(
    (value: number, timing: ZoomTiming) => {
      live.current.framing = { ...live.current.framing, zoom: clampHeroZoom(value) };
      present();
      if (zoomTimer.current) clearTimeout(zoomTimer.current);
      zoomTimer.current = null;
      if (timing === "now") commit();
      else {
        zoomTimer.current = setTimeout(() => {
          zoomTimer.current = null;
          commit();
        }, ZOOM_COMMIT_DELAY_MS);
      }
    },
    [commit, present],
  );

  useEffect(() => () => void (zoomTimer.current && clearTimeout(zoomTimer.current)), []);

  // Native listeners: the wheel one must not be passive, or the page itself would zoom.
  useEffect(() => {
    if (!frame || !enabled) return;
    let start: { x: number; y: number; focal: FocalPoint; pointer: number } | null = null;
    const down = (event: PointerEvent) => {
      if (event.button !== 0 || isHeroControlTarget(event.target)) return;
      event.preventDefault();
      frame.setPointerCapture?.(event.pointerId);
      start = {
        x: event.clientX,
        y: event.clientY,
        focal: live.current.framing.focal,
        pointer: event.pointerId,
      };
      setDragging(true);
    };
    const move = (event: PointerEvent) => {
      if (!start || event.pointerId !== start.pointer) return;
      const { framing, sizes: now } = live.current;
      const focal = focalAfterDrag(
        now,
        start.focal,
        framing.zoom,
        event.clientX - start.x,
        event.clientY - start.y,
      );
      live.current.framing = { ...framing, focal };
      present();
    };
    const end = (event: PointerEvent, keep: boolean) => {
      if (!start || event.pointerId !== start.pointer) return;
      const moved = Math.hypot(event.clientX - start.x, event.clientY - start.y);
      start = null;
      setDragging(false);
      if (frame.hasPointerCapture?.(event.pointerId)) frame.releasePointerCapture(event.pointerId);
      if (keep && moved > CLICK_SLOP_PX) commit();
    };
    const up = (event: PointerEvent) => end(event, true);
    const cancel = (event: PointerEvent) => end(event, false);
    let wheelPixels = 0;
    let wheelFrame = 0;
    const applyWheel = () => {
      wheelFrame = 0;
      const pixels = wheelPixels;
      wheelPixels = 0;
      setZoom(zoomAfterWheel(live.current.framing.zoom, pixels), "soon");
    };
    const wheel = (event: WheelEvent) => {
      if (!event.ctrlKey && !event.metaKey) return;
      // At once, whatever the frame: the page itself must never zoom.
      event.preventDefault();
      wheelPixels += wheelDeltaPixels(event.deltaY, event.deltaMode, window.innerHeight);
      if (!wheelFrame) wheelFrame = requestAnimationFrame(applyWheel);
    };
    frame.addEventListener("pointerdown", down);
    frame.addEventListener("pointermove", move);
    frame.addEventListener("pointerup", up);
    frame.addEventListener("pointercancel", cancel);
    frame.addEventListener("wheel", wheel, { passive: false });
    return () => {
      if (wheelFrame) cancelAnimationFrame(wheelFrame);
      frame.removeEventListener("pointerdown", down);
      frame.removeEventListener("pointermove", move);
      frame.removeEventListener("pointerup", up);
      frame.removeEventListener("pointercancel", cancel);
      frame.removeEventListener("wheel", wheel);
    };
  }, [frame, enabled, commit, present, setZoom]);

  // Drawn at its zoom-1 size and moved and scaled by a transform: a drag or zoom step then needs
  // no new layout of the page. The picture gets no layer of its own (no will-change): where the
  // engine composites in software, a layer whose transform changes, with the zoom dock over it,
  // is recomposited whole each step, about twice the processor time of repainting the
  // hero's region.
  const cover = coverMediaRect(sizes, DEFAULT_FOCAL, 1);
  const mediaStyle: CSSProperties = cover
    ? {
        position: "absolute",
        left: 0,
        top: 0,
        width: cover.width,
        height: cover.height,
        maxWidth: "none",
        objectFit: "fill",
        transformOrigin: "0 0",
      }
    : { position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "cover" };

  return { frameRef: setFrame, mediaRef, onMediaSize, mediaStyle, liveZoom, dragging, setZoom };
}
