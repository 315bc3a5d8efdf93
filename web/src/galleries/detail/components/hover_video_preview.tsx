// The muted preview a video tile plays while the pointer rests on it: the poster first (a frame
// taken from the video when it has none), the video over it once the pointer has stayed 200 ms,
// looping a short stretch from the start.
import { useCallback, useEffect, useState } from "react";
import { LocalVideoThumbnail } from "../../../upload";
import { HOVER_PREVIEW_DELAY_MS, hoverLoopSeconds } from "../lib/media";
import { PlayIcon } from "../../../ui";
import { useReleasedVideoRef } from "./video_release";

export interface HoverVideoPreviewProps {
  hovering: boolean;
  videoSrc: string;
  posterUrl: string | null;
  dimmed?: boolean;
}

export function HoverVideoPreview({
  hovering,
  videoSrc,
  posterUrl,
  dimmed,
}: HoverVideoPreviewProps) {
  const [active, setActive] = useState(false);

  useEffect(() => {
    if (!hovering) {
      setActive(false);
      return;
    }
    const timer = setTimeout(() => setActive(true), HOVER_PREVIEW_DELAY_MS);
    return () => clearTimeout(timer);
  }, [hovering]);

  return (
    <div className={`relative h-full w-full ${dimmed ? "opacity-30 grayscale-[50%]" : ""}`}>
      {posterUrl ? (
        <img
          src={posterUrl}
          alt=""
          // Remote posters load with CORS so a frame drawn from them leaves a canvas usable.
          crossOrigin="anonymous"
          loading="lazy"
          decoding="async"
          draggable={false}
          className="h-full w-full object-cover"
        />
      ) : videoSrc ? (
        <LocalVideoThumbnail src={videoSrc} className="h-full w-full" />
      ) : (
        <div className="h-full w-full bg-nobra-surface-3" />
      )}
      {/* A frame taken from the video carries its own badge. */}
      {posterUrl || !videoSrc ? (
        <span className="pointer-events-none absolute bottom-2 left-2 flex h-6 w-6 items-center justify-center rounded-full bg-black/55 text-white">
          <PlayIcon className="h-3 w-3" />
        </span>
      ) : null}
      {active && videoSrc ? <ActivePreview src={videoSrc} /> : null}
    </div>
  );
}

function ActivePreview({ src }: { src: string }) {
  const [ready, setReady] = useState(false);
  const [loopEnd, setLoopEnd] = useState(hoverLoopSeconds(null));
  const start = useCallback((video: HTMLVideoElement) => {
    video.currentTime = 0;
    video.play().catch(() => undefined);
  }, []);
  const ref = useReleasedVideoRef(start);
  return (
    <video
      ref={ref}
      src={src}
      muted
      playsInline
      preload="auto"
      data-testid="hover-preview-video"
      className={`absolute inset-0 h-full w-full object-cover transition-opacity duration-150 ${ready ? "opacity-100" : "opacity-0"}`}
      onCanPlay={() => setReady(true)}
      onLoadedMetadata={(e) => setLoopEnd(hoverLoopSeconds(e.currentTarget.duration))}
      onTimeUpdate={(e) => {
        const video = e.currentTarget;
        if (video.currentTime >= loopEnd) {
          video.currentTime = 0;
          video.play().catch(() => undefined);
        }
      }}
    />
  );
}
