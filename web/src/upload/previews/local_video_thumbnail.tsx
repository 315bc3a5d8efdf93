// The poster of a video, made once the tile comes into view: by the shell for a local file, in
// the page for a source it can play; a video icon when no frame can be had.
import { useEffect, useRef, useState } from "react";
import { Spinner, joinClassNames } from "../../ui";
import { localVideoPoster } from "./video_posters";
import { playableVideoPoster } from "./video_frame_grab";

export const LOCAL_THUMBNAIL_TIMEOUT_MS = 8000;

function PlayBadge() {
  return (
    <span className="absolute right-1 bottom-1 flex h-5 w-5 items-center justify-center rounded-full bg-black/60 text-white">
      <svg viewBox="0 0 12 12" className="h-2.5 w-2.5" aria-hidden="true">
        <path d="M3 2l7 4-7 4z" fill="currentColor" />
      </svg>
    </span>
  );
}

function VideoIcon() {
  return (
    <svg viewBox="0 0 24 24" fill="none" className="h-6 w-6" aria-hidden="true">
      <rect x="3" y="6" width="13" height="12" rx="2" stroke="currentColor" strokeWidth="1.6" />
      <path d="M16 10l5-3v10l-5-3" stroke="currentColor" strokeWidth="1.6" strokeLinejoin="round" />
    </svg>
  );
}

type PosterMaker = (source: string, signal: AbortSignal) => Promise<string | null>;

const fromLocalFile: PosterMaker = (filePath) => localVideoPoster(filePath);

/** The poster of `source` while the element is in view; a change of source starts afresh. */
function VideoPoster({
  source,
  makePoster,
  className,
}: {
  source: string;
  makePoster: PosterMaker;
  className?: string;
}) {
  const ref = useRef<HTMLDivElement>(null);
  const [visible, setVisible] = useState(false);
  const [poster, setPoster] = useState<string | null>(null);
  const [state, setState] = useState<"loading" | "done" | "failed">("loading");

  useEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === "undefined") {
      setVisible(true);
      return;
    }
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) {
        setVisible(true);
        observer.disconnect();
      }
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    setPoster(null);
    setState("loading");
    if (!visible) return;
    const stop = new AbortController();
    const timer = setTimeout(
      () => setState((s) => (s === "loading" ? "done" : s)),
      LOCAL_THUMBNAIL_TIMEOUT_MS,
    );
    void makePoster(source, stop.signal).then((found) => {
      if (stop.signal.aborted) return;
      setPoster(found);
      setState(found ? "done" : "failed");
    });
    return () => {
      stop.abort();
      clearTimeout(timer);
    };
  }, [source, makePoster, visible]);

  return (
    <div
      ref={ref}
      data-testid="video-poster"
      className={joinClassNames(
        "relative flex items-center justify-center overflow-hidden bg-nobra-surface-2 text-nobra-gray-400",
        className,
      )}
    >
      {poster ? (
        <img src={poster} alt="" className="h-full w-full object-cover" />
      ) : state === "loading" ? (
        <Spinner />
      ) : (
        <VideoIcon />
      )}
      <PlayBadge />
    </div>
  );
}

/** The poster of a video file on this computer. */
export function LocalVideoFileThumbnail({
  filePath,
  className,
}: {
  filePath: string;
  className?: string;
}) {
  return <VideoPoster source={filePath} makePoster={fromLocalFile} className={className} />;
}

/** The poster of a video the page can play from its address (a gallery video without one). */
export function LocalVideoThumbnail({ src, className }: { src: string; className?: string }) {
  return <VideoPoster source={src} makePoster={playableVideoPoster} className={className} />;
}
