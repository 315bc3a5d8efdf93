// The small zoom control over the hero or band; presses on it never start a drag. It follows the
// live zoom on its own, so a wheel gesture re-renders only this.
import { useSyncExternalStore } from "react";
import type { LiveValue } from "../lib/live_value";
import { STUDIO_PAGE_CLASSES } from "./studio_page_styles";
import type { ZoomTiming } from "../hooks/use_hero_focal_editor";

export function HeroZoomDock({
  zoom: live,
  onZoom,
}: {
  zoom: LiveValue<number>;
  onZoom: (value: number, timing: ZoomTiming) => void;
}) {
  const zoom = useSyncExternalStore(live.subscribe, live.get);
  const commitNow = () => onZoom(zoom, "now");
  return (
    <div className={STUDIO_PAGE_CLASSES.cropDock} data-hero-control="">
      <button type="button" aria-label="Zoom out" onClick={() => onZoom(zoom - 0.1, "now")}>
        −
      </button>
      <input
        type="range"
        aria-label="Zoom"
        min={1}
        max={3}
        step={0.05}
        value={zoom}
        aria-valuetext={`${zoom.toFixed(1)} times`}
        onChange={(event) => onZoom(Number(event.target.value), "soon")}
        onPointerUp={commitNow}
        onKeyUp={commitNow}
        onBlur={commitNow}
      />
      <button type="button" aria-label="Zoom in" onClick={() => onZoom(zoom + 0.1, "now")}>
        +
      </button>
      <span>{zoom.toFixed(1)}×</span>
    </div>
  );
}
