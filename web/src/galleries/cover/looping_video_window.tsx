// A muted video that plays one window of seconds over and over: the video cover's preview.
import { useEffect, useRef } from "react";

export interface LoopingVideoWindowProps {
  src: string;
  start: number;
  length: number;
  className?: string;
}

export function LoopingVideoWindow({ src, start, length, className }: LoopingVideoWindowProps) {
  const ref = useRef<HTMLVideoElement>(null);

  useEffect(() => {
    const video = ref.current;
    if (!video) return;
    const end = () =>
      Number.isFinite(video.duration) ? Math.min(video.duration, start + length) : start + length;
    const restart = () => {
      video.currentTime = start;
      void video.play().catch(() => {});
    };
    const onTime = () => {
      if (video.currentTime >= end()) restart();
    };
    if (video.readyState >= 1) restart();
    video.addEventListener("loadedmetadata", restart);
    video.addEventListener("timeupdate", onTime);
    return () => {
      video.removeEventListener("loadedmetadata", restart);
      video.removeEventListener("timeupdate", onTime);
    };
  }, [start, length]);

  // Media pipelines are released with the element, not left running behind a closed window.
  useEffect(() => {
    const video = ref.current;
    return () => {
      if (!video) return;
      video.pause();
      video.removeAttribute("src");
      video.load();
    };
  }, []);

  return <video ref={ref} src={src} muted playsInline autoPlay className={className} />;
}
