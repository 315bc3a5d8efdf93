// Framing the hero or band by hand: a drag moves the picture inside its frame, Ctrl/Cmd+wheel
// and the zoom dock zoom it. The live framing stays in here; only commits leave.
import { useCallback, useEffect, useRef, useState, type CSSProperties } from "react";
import {
  clampHeroZoom,
  coverMediaRect,
  focalAfterDrag,
  wheelDeltaPixels,
  zoomAfterWheel,
} from "../lib/focal_geometry";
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
  /** The picture's own size, from its load or metadata event. */
  onMediaSize(width: number, height: number): void;
  mediaStyle: CSSProperties;
  focal: FocalPoint;
  zoom: number;
  dragging: boolean;
  setZoom(value: number, timing: ZoomTiming): void;
}

export function useHeroFocalEditor(options: {
  enabled: boolean;
  mediaKey: string;
  committed: Framing;
  onCommit(framing: Framing): void;
}): HeroFocalEditor {
  const { enabled, mediaKey, committed, onCommit } = options;
  const [frame, setFrame] = useState<HTMLElement | null>(null);
  const [frameSize, setFrameSize] = useState({ width: 0, height: 0 });
  const [media, setMedia] = useState({ key: mediaKey, width: 0, height: 0 });
  const [focal, setFocal] = useState(committed.focal);
  const [zoom, setZoomValue] = useState(committed.zoom);
  const [dragging, setDragging] = useState(false);
  const live = useRef({ focal, zoom, frameSize, media, onCommit });
  live.current = { focal, zoom, frameSize, media, onCommit };
  const zoomTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // A newly saved framing (or another picture) replaces the live one.
  const { x, y } = committed.focal;
  useEffect(() => {
    setFocal({ x, y });
    setZoomValue(committed.zoom);
  }, [x, y, committed.zoom, mediaKey]);

  const mediaSize = media.key === mediaKey ? media : { width: 0, height: 0 };
  const onMediaSize = useCallback(
    (width: number, height: number) => setMedia({ key: mediaKey, width, height }),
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

  const commit = useCallback((framing: Partial<Framing>) => {
    const { focal: nowFocal, zoom: nowZoom, onCommit: report } = live.current;
    report({ focal: framing.focal ?? nowFocal, zoom: framing.zoom ?? nowZoom });
  }, []);

  const setZoom = useCallback(
    (value: number, timing: ZoomTiming) => {
      const next = clampHeroZoom(value);
      setZoomValue(next);
      live.current.zoom = next;
      if (zoomTimer.current) clearTimeout(zoomTimer.current);
      zoomTimer.current = null;
      if (timing === "now") commit({ zoom: next });
      else {
        zoomTimer.current = setTimeout(() => {
          zoomTimer.current = null;
          commit({ zoom: next });
        }, ZOOM_COMMIT_DELAY_MS);
      }
    },
    [commit],
  );

  useEffect(() => () => void (zoomTimer.current && clearTimeout(zoomTimer.current)), []);

  // Native listeners: the wheel one must not be passive, or the page itself would zoom.
  useEffect(() => {
    if (!frame || !enabled) return;
    let start: { x: number; y: number; focal: FocalPoint; pointer: number } | null = null;
    const sizes = () => {
      const { frameSize: f, media: m } = live.current;
      return {
        frameWidth: f.width,
        frameHeight: f.height,
        mediaWidth: m.key === mediaKey ? m.width : 0,
        mediaHeight: m.key === mediaKey ? m.height : 0,
      };
    };
    const down = (event: PointerEvent) => {
      if (event.button !== 0 || isHeroControlTarget(event.target)) return;
      event.preventDefault();
      frame.setPointerCapture?.(event.pointerId);
      start = {
        x: event.clientX,
        y: event.clientY,
        focal: live.current.focal,
        pointer: event.pointerId,
      };
      setDragging(true);
    };
    const move = (event: PointerEvent) => {
      if (!start || event.pointerId !== start.pointer) return;
      const next = focalAfterDrag(
        sizes(),
        start.focal,
        live.current.zoom,
        event.clientX - start.x,
        event.clientY - start.y,
      );
      live.current.focal = next;
      setFocal(next);
    };
    const end = (event: PointerEvent, keep: boolean) => {
      if (!start || event.pointerId !== start.pointer) return;
      const moved = Math.hypot(event.clientX - start.x, event.clientY - start.y);
      start = null;
      setDragging(false);
      if (frame.hasPointerCapture?.(event.pointerId)) frame.releasePointerCapture(event.pointerId);
      if (keep && moved > CLICK_SLOP_PX) commit({ focal: live.current.focal });
    };
    const up = (event: PointerEvent) => end(event, true);
    const cancel = (event: PointerEvent) => end(event, false);
    const wheel = (event: WheelEvent) => {
      if (!event.ctrlKey && !event.metaKey) return;
      event.preventDefault();
      const pixels = wheelDeltaPixels(event.deltaY, event.deltaMode, window.innerHeight);
      setZoom(zoomAfterWheel(live.current.zoom, pixels), "soon");
    };
    frame.addEventListener("pointerdown", down);
    frame.addEventListener("pointermove", move);
    frame.addEventListener("pointerup", up);
    frame.addEventListener("pointercancel", cancel);
    frame.addEventListener("wheel", wheel, { passive: false });
    return () => {
      frame.removeEventListener("pointerdown", down);
      frame.removeEventListener("pointermove", move);
      frame.removeEventListener("pointerup", up);
      frame.removeEventListener("pointercancel", cancel);
      frame.removeEventListener("wheel", wheel);
    };
  }, [frame, enabled, mediaKey, commit, setZoom]);

  const rect = coverMediaRect(
    {
      frameWidth: frameSize.width,
      frameHeight: frameSize.height,
      mediaWidth: mediaSize.width,
      mediaHeight: mediaSize.height,
    },
    focal,
    zoom,
  );
  // Drawn at its zoom-1 size and moved and scaled by a transform: a drag or zoom step then needs
  // no new layout of the page, only a new composite.
  const zoomed = clampHeroZoom(zoom);
  const mediaStyle: CSSProperties = rect
    ? {
        position: "absolute",
        left: 0,
        top: 0,
        width: rect.width / zoomed,
        height: rect.height / zoomed,
        maxWidth: "none",
        objectFit: "fill",
        transformOrigin: "0 0",
        transform: `translate(${rect.left}px, ${rect.top}px) scale(${zoomed})`,
        willChange: "transform",
      }
    : { position: "absolute", inset: 0, width: "100%", height: "100%", objectFit: "cover" };

  return { frameRef: setFrame, onMediaSize, mediaStyle, focal, zoom, dragging, setZoom };
}
