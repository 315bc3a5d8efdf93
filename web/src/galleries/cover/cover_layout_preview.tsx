// How the cover will look on the client's gallery page, drawn at the preview's own size.
import { useEffect, useRef, useState, type ReactNode } from "react";
import type { CoverTemplate } from "./cover_layout";

export interface CoverPreviewLook {
  template: CoverTemplate;
  title: string;
  studio: string;
  titleFont: string | undefined;
  textColor: string;
  themeBg: string;
  themeText: string;
  accent: string;
  /** "r, g, b" channels of the theme text and accent. */
  borderRgb: string;
  accentRgb: string;
}

export interface CoverLayoutPreviewProps {
  look: CoverPreviewLook;
  orientation: "landscape" | "portrait";
  media: ReactNode;
}

const clampPx = (min: number, value: number, max: number) => Math.min(max, Math.max(min, value));

function useWidth() {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    setWidth(element.clientWidth);
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(([entry]) => setWidth(entry.contentRect.width));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

export function CoverLayoutPreview({ look, orientation, media }: CoverLayoutPreviewProps) {
  const { ref, width } = useWidth();
  const w = width || 1;
  const chip = (
    <span
      className="mt-[4%] inline-block rounded-full px-[1em] py-[0.4em] font-medium"
      style={{
        fontSize: clampPx(6, w * 0.022, 14),
        background: look.template === "split" ? look.accent : `rgba(${look.accentRgb}, 0.15)`,
        color: look.template === "split" ? look.themeBg : look.textColor,
        border: look.template === "split" ? undefined : `1px solid rgba(${look.accentRgb}, 0.55)`,
      }}
    >
      View Gallery
    </span>
  );

  return (
    <div
      ref={ref}
      className="relative w-full overflow-hidden rounded-[10px] bg-black shadow-md"
      style={{ aspectRatio: orientation === "landscape" ? "16 / 9" : "9 / 16" }}
      data-testid={`cover-preview-${orientation}`}
    >
      {look.template === "split" ? (
        <div className={`absolute inset-0 flex ${orientation === "portrait" ? "flex-col" : ""}`}>
          <div className="relative flex-1 overflow-hidden">{media}</div>
          <div
            className="flex flex-1 flex-col items-center justify-center p-[6%] text-center"
            style={{ background: look.themeBg, color: look.themeText }}
          >
            <span
              style={{ fontSize: clampPx(6, w * 0.022, 18), opacity: 0.6, letterSpacing: "0.2em" }}
            >
              {look.studio}
            </span>
            <span
              className="mt-[3%] leading-tight"
              style={{ fontSize: clampPx(12, w * 0.055, 22), fontFamily: look.titleFont }}
            >
              {look.title}
            </span>
            {chip}
          </div>
        </div>
      ) : (
        <>
          <div className="absolute inset-0">{media}</div>
          <div className="absolute inset-0 bg-black/35" />
          <div
            className="pointer-events-none absolute"
            style={{
              inset: look.template === "framed" ? `${w * 0.06}px` : "5px",
              border: `1px solid rgba(${look.borderRgb}, 0.9)`,
            }}
          />
          {look.template === "label" ? (
            <div className="absolute inset-0 flex items-center justify-center">
              <div
                className="max-w-[62%] rounded-[8px] bg-black/40 px-[5%] py-[4%] text-center"
                style={{ color: look.textColor }}
              >
                <div
                  style={{
                    fontSize: clampPx(7, w * 0.028, 18),
                    opacity: 0.92,
                    letterSpacing: "0.2em",
                  }}
                >
                  {look.studio}
                </div>
                <div
                  className="mt-[4%] leading-tight"
                  style={{ fontSize: clampPx(10, w * 0.042, 18), fontFamily: look.titleFont }}
                >
                  {look.title}
                </div>
                {chip}
              </div>
            </div>
          ) : (
            <div
              className="absolute inset-0 flex flex-col items-center text-center"
              style={{ color: look.textColor }}
            >
              <span
                style={{
                  marginTop: look.template === "framed" ? "11%" : "5.5%",
                  fontSize: clampPx(7, w * 0.028, 18),
                  opacity: 0.92,
                  letterSpacing: "0.2em",
                }}
              >
                {look.studio}
              </span>
              <div className="flex flex-1 flex-col items-center justify-center px-[8%]">
                <span
                  className="leading-tight"
                  style={{
                    fontSize: clampPx(16, w * 0.075, 60),
                    fontFamily: look.titleFont,
                    textShadow: "0 2px 12px rgba(0,0,0,0.35)",
                  }}
                >
                  {look.title}
                </span>
                {chip}
              </div>
            </div>
          )}
        </>
      )}
    </div>
  );
}
