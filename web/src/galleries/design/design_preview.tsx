// The live preview of the client's gallery page: cover, page header and photo grid.
import type { MouseEvent } from "react";
import { rgbChannels } from "../cover/cover_layout";
import { coverTitleFontSize, type ThemeColors } from "./design_values";

export interface CoverPreviewProps {
  template: string;
  imageUrl: string | null;
  focalX: number;
  focalY: number;
  studioName: string;
  dateLabel: string;
  title: string;
  titleFont: string | undefined;
  colors: ThemeColors;
  onContextMenu?: (event: MouseEvent) => void;
}

export function CoverPreview(props: CoverPreviewProps) {
  const studio = props.studioName.trim().toUpperCase() || "STUDIO";
  const image = props.imageUrl ? (
    <img
      src={props.imageUrl}
      alt=""
      className="h-full w-full object-cover"
      style={{ objectPosition: `${props.focalX * 100}% ${props.focalY * 100}%` }}
    />
  ) : (
    <div className="h-full w-full bg-gradient-to-br from-black/30 to-black/60" />
  );
  const viewGallery = (
    <span
      className="mt-4 inline-block rounded-full px-4 py-1.5 text-[11px] font-semibold tracking-wide uppercase"
      style={{ background: props.colors.accent, color: props.colors.background }}
    >
      View Gallery
    </span>
  );
  if (props.template === "split") {
    return (
      <div
        className="grid h-[420px] grid-cols-2"
        onContextMenu={props.onContextMenu}
        data-testid="design-cover"
      >
        <div className="overflow-hidden">{image}</div>
        <div
          className="flex flex-col items-center justify-center gap-2 px-8 text-center"
          style={{ background: props.colors.background, color: props.colors.text }}
        >
          <p className="text-[11px] tracking-[0.3em] opacity-60">{studio}</p>
          {props.dateLabel && <p className="text-[11px] tracking-[0.2em]">{props.dateLabel}</p>}
          <h1
            style={{
              fontFamily: props.titleFont,
              fontSize: Math.min(44, coverTitleFontSize(props.title)),
            }}
          >
            {props.title}
          </h1>
          {viewGallery}
        </div>
      </div>
    );
  }
  const framed = props.template === "framed";
  const label = props.template === "label";
  const border = `rgba(${rgbChannels(props.colors.text)}, 0.9)`;
  return (
    <div
      className="relative h-[420px] overflow-hidden"
      onContextMenu={props.onContextMenu}
      data-testid="design-cover"
    >
      {image}
      <div className="absolute inset-0 bg-black/35" />
      <div
        className="absolute"
        style={{ inset: framed ? "6%" : 5, border: `1px solid ${border}` }}
      />
      <div className="absolute inset-0 flex flex-col items-center justify-center px-10 text-center text-white">
        <div className={label ? "rounded-card bg-black/40 px-8 py-5" : undefined}>
          <p className="text-[12px] tracking-[0.35em] opacity-90">{studio}</p>
          {props.dateLabel && (
            <p className="mt-2 text-[11px] tracking-[0.25em]">{props.dateLabel}</p>
          )}
          <h1
            className="mt-2 leading-tight [text-shadow:0_2px_12px_rgba(0,0,0,0.35)]"
            style={{
              fontFamily: props.titleFont,
              fontSize: label ? 28 : coverTitleFontSize(props.title),
            }}
          >
            {props.title}
          </h1>
        </div>
        <span
          className="mt-5 inline-block rounded-full border px-4 py-1.5 text-[11px] font-semibold tracking-wide uppercase"
          style={{
            background: `rgba(${rgbChannels(props.colors.accent)}, 0.15)`,
            borderColor: `rgba(${rgbChannels(props.colors.accent)}, 0.55)`,
          }}
        >
          View Gallery
        </span>
      </div>
    </div>
  );
}
