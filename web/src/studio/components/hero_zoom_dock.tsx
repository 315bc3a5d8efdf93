// The small zoom control over the hero or band; presses on it never start a drag.
import { STUDIO_PAGE_CLASSES } from "./studio_page_styles";
import type { ZoomTiming } from "../hooks/use_hero_focal_editor";

export function HeroZoomDock({
  zoom,
  onZoom,
}: {
  zoom: number;
  onZoom: (value: number, timing: ZoomTiming) => void;
}) {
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
