// The chosen track with its trim handles: where playback starts and stops.
import { useRef } from "react";
import { Button } from "../../ui";
import { MusicMediaElement, MusicNoteIcon, MusicPlayButton } from "./music_media";
import { formatTrackTime, moveTrimEnd, moveTrimStart, type TrimWindow } from "./music_tracks";

export interface MusicTrimmerProps {
  title: string;
  subtitle: string;
  src: string | null;
  duration: number;
  window: TrimWindow;
  onDuration: (duration: number) => void;
  onWindow: (window: TrimWindow) => void;
  backLabel: "Change file" | "Back to list";
  onBack: () => void;
}

export function MusicTrimmer(props: MusicTrimmerProps) {
  const mediaRef = useRef<HTMLMediaElement | null>(null);
  const { duration, window: trim } = props;
  const known = duration > 0;

  const seekAndPlay = (seconds: number) => {
    const media = mediaRef.current;
    if (!media) return;
    media.currentTime = seconds;
    void media.play().catch(() => undefined);
  };
  // Two ranges share one track: only their handles take the pointer.
  const rangeClass =
    "pointer-events-none absolute inset-0 h-full w-full appearance-none bg-transparent [&::-webkit-slider-thumb]:pointer-events-auto [&::-webkit-slider-thumb]:h-7 [&::-webkit-slider-thumb]:w-2.5 [&::-webkit-slider-thumb]:cursor-ew-resize [&::-webkit-slider-thumb]:appearance-none [&::-webkit-slider-thumb]:rounded-[3px] [&::-webkit-slider-thumb]:bg-nobra-primary";

  return (
    <div className="flex flex-col gap-4" data-testid="music-trimmer">
      <div className="flex items-center gap-3 rounded-card bg-nobra-surface px-3 py-3 ring-1 ring-nobra-border">
        <span className="flex h-9 w-9 items-center justify-center rounded-button bg-nobra-primary/15 text-nobra-primary">
          <MusicNoteIcon />
        </span>
        <div className="min-w-0 flex-1">
          <p className="truncate text-[13px] font-medium">{props.title}</p>
          <p className="truncate text-[12px] text-nobra-gray-400">{props.subtitle}</p>
        </div>
        <MusicPlayButton mediaRef={mediaRef} src={props.src} />
        <Button size="sm" variant="ghost" onClick={props.onBack}>
          {props.backLabel}
        </Button>
      </div>
      <MusicMediaElement
        src={props.src}
        mediaRef={mediaRef}
        onLoadedMetadata={(media) => {
          const length = Number.isFinite(media.duration) ? media.duration : 0;
          props.onDuration(length);
          props.onWindow({ start: 0, end: length });
        }}
      />
      {known ? (
        <div className="flex flex-col gap-2">
          <div className="flex items-center justify-between text-[12px]">
            <span className="text-nobra-gray-400">Start &amp; finish</span>
            <span className="font-medium tabular-nums" data-testid="music-trim-times">
              {formatTrackTime(trim.start)} – {formatTrackTime(trim.end)}
            </span>
          </div>
          <div className="relative h-8 rounded-button bg-nobra-surface ring-1 ring-nobra-border">
            <div
              className="absolute inset-y-1 rounded-[4px] bg-nobra-primary/25"
              style={{
                left: `${(trim.start / duration) * 100}%`,
                right: `${100 - (trim.end / duration) * 100}%`,
              }}
            />
            <input
              type="range"
              aria-label="Start"
              className={rangeClass}
              min={0}
              max={duration}
              step={0.1}
              value={trim.start}
              onChange={(e) => {
                const next = moveTrimStart(trim, Number(e.target.value));
                props.onWindow(next);
                seekAndPlay(next.start);
              }}
            />
            <input
              type="range"
              aria-label="End"
              className={rangeClass}
              min={0}
              max={duration}
              step={0.1}
              value={trim.end}
              onChange={(e) => {
                const next = moveTrimEnd(trim, Number(e.target.value), duration);
                props.onWindow(next);
                seekAndPlay(next.end);
              }}
            />
          </div>
          <p className="text-[12px] text-nobra-gray-400">
            Drag the handles to set where playback starts and stops.
          </p>
        </div>
      ) : (
        <p className="text-[12px] text-nobra-gray-400">Loading track length…</p>
      )}
    </div>
  );
}
