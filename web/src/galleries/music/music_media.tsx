// The hidden media element that plays a track, and the round button that plays and pauses it.
import { useEffect, useState, type RefObject } from "react";
import { log } from "../../lib";
import { Spinner } from "../../ui";
import { isVideoMediaSource } from "./music_tracks";

export type MediaRef = RefObject<HTMLMediaElement | null>;

export interface MusicMediaElementProps {
  src: string | null;
  mediaRef: MediaRef;
  hidden?: boolean;
  onLoadedMetadata?: (media: HTMLMediaElement) => void;
  onEnded?: () => void;
}

export function MusicMediaElement({
  src,
  mediaRef,
  hidden = true,
  onLoadedMetadata,
  onEnded,
}: MusicMediaElementProps) {
  const common = {
    ref: mediaRef as RefObject<HTMLVideoElement & HTMLAudioElement>,
    src: src ?? undefined,
    preload: "metadata",
    hidden,
    onLoadedMetadata: (e: { currentTarget: HTMLMediaElement }) =>
      onLoadedMetadata?.(e.currentTarget),
    onEnded,
    onError: (e: { currentTarget: HTMLMediaElement }) =>
      log.warn("music", "gallery music media error", e.currentTarget.error?.message ?? ""),
  };
  return src && isVideoMediaSource(src) ? (
    <video {...common} playsInline />
  ) : (
    <audio {...common} data-testid="music-media" />
  );
}

/** Follows the media's own play and pause events so it never shows a stale state. */
export function useMediaPlaying(mediaRef: MediaRef, src: string | null): boolean {
  const [playing, setPlaying] = useState(false);
  useEffect(() => {
    const media = mediaRef.current;
    setPlaying(false);
    if (!media) return;
    const on = () => setPlaying(true);
    const off = () => setPlaying(false);
    media.addEventListener("play", on);
    media.addEventListener("pause", off);
    media.addEventListener("ended", off);
    return () => {
      media.removeEventListener("play", on);
      media.removeEventListener("pause", off);
      media.removeEventListener("ended", off);
    };
  }, [mediaRef, src]);
  return playing;
}

export function PlayPauseButton(props: {
  playing: boolean;
  loading?: boolean;
  onClick: () => void;
  playLabel: string;
  pauseLabel: string;
}) {
  return (
    <button
      type="button"
      aria-label={props.playing ? props.pauseLabel : props.playLabel}
      onClick={props.onClick}
      className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-nobra-primary/15 text-nobra-primary hover:bg-nobra-primary/25"
    >
      {props.loading ? (
        <Spinner />
      ) : props.playing ? (
        <svg viewBox="0 0 24 24" className="h-3.5 w-3.5" fill="currentColor" aria-hidden="true">
          <rect x="6" y="5" width="4" height="14" rx="1" />
          <rect x="14" y="5" width="4" height="14" rx="1" />
        </svg>
      ) : (
        <svg viewBox="0 0 24 24" className="h-3.5 w-3.5" fill="currentColor" aria-hidden="true">
          <path d="M8 5.5v13l11-6.5z" />
        </svg>
      )}
    </button>
  );
}

export function MusicPlayButton({ mediaRef, src }: { mediaRef: MediaRef; src: string | null }) {
  const playing = useMediaPlaying(mediaRef, src);
  return (
    <PlayPauseButton
      playing={playing}
      playLabel="Play track"
      pauseLabel="Pause track"
      onClick={() => {
        const media = mediaRef.current;
        if (!media) return;
        if (media.paused) void media.play().catch(() => undefined);
        else media.pause();
      }}
    />
  );
}

export function MusicNoteIcon() {
  return (
    <svg
      viewBox="0 0 24 24"
      className="h-4 w-4"
      fill="none"
      stroke="currentColor"
      strokeWidth="1.8"
      aria-hidden="true"
    >
      <path d="M9 18V5l11-2v13" />
      <circle cx="6" cy="18" r="3" />
      <circle cx="17" cy="16" r="3" />
    </svg>
  );
}
