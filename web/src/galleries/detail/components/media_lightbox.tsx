// One photo or video over the whole window, with the client's notes on it; arrows step through
// the list it was opened from.
import { useEffect, useState } from "react";
import { ChevronLeftIcon, ChevronRightIcon, CloseIcon, Spinner } from "../../../ui";
import type { FileNote } from "../lib/activity";
import { useReleasedVideoRef } from "./video_release";

export interface MediaLightboxProps {
  name: string;
  url: string;
  isVideo: boolean;
  onClose: () => void;
  onPrevious?: () => void;
  onNext?: () => void;
  hasPrevious?: boolean;
  hasNext?: boolean;
  clientNotes?: FileNote[];
}

const ROUND_BUTTON =
  "flex h-10 w-10 items-center justify-center rounded-full bg-white/10 text-white hover:bg-white/20";

export function MediaLightbox({
  name,
  url,
  isVideo,
  onClose,
  onPrevious,
  onNext,
  hasPrevious = false,
  hasNext = false,
  clientNotes = [],
}: MediaLightboxProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        // The lightbox closes before anything under it reacts to Escape.
        event.stopImmediatePropagation();
        event.preventDefault();
        onClose();
      } else if (event.key === "ArrowLeft" && hasPrevious) onPrevious?.();
      else if (event.key === "ArrowRight" && hasNext) onNext?.();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [onClose, onPrevious, onNext, hasPrevious, hasNext]);

  return (
    <div
      role="dialog"
      aria-modal="true"
      aria-label={`Preview ${name}`}
      data-testid="media-lightbox"
      className="fixed inset-0 z-50 flex flex-col bg-black/90"
      onClick={onClose}
    >
      <div className="flex justify-end p-3">
        <button type="button" aria-label="Close" className={ROUND_BUTTON} onClick={onClose}>
          <CloseIcon className="h-4 w-4" />
        </button>
      </div>
      <div className="flex min-h-0 flex-1 items-center gap-3 px-4">
        <div className="w-10 shrink-0">
          {hasPrevious && (
            <button
              type="button"
              aria-label="Previous"
              className={ROUND_BUTTON}
              onClick={(event) => {
                event.stopPropagation();
                onPrevious?.();
              }}
            >
              <ChevronLeftIcon className="h-5 w-5" />
            </button>
          )}
        </div>
        <div className="flex h-full min-w-0 flex-1 items-center justify-center">
          {isVideo ? (
            <LightboxVideo key={url} url={url} />
          ) : (
            <img
              src={url}
              alt={name}
              draggable={false}
              data-testid="lightbox-image"
              onClick={(event) => event.stopPropagation()}
              className="max-h-full max-w-full object-contain"
            />
          )}
        </div>
        <div className="w-10 shrink-0">
          {hasNext && (
            <button
              type="button"
              aria-label="Next"
              className={ROUND_BUTTON}
              onClick={(event) => {
                event.stopPropagation();
                onNext?.();
              }}
            >
              <ChevronRightIcon className="h-5 w-5" />
            </button>
          )}
        </div>
      </div>
      <div
        className="mx-auto max-w-[640px] px-4 py-3 text-center text-white"
        onClick={(event) => event.stopPropagation()}
      >
        <p className="text-[13px] font-medium" data-testid="lightbox-name">
          {name}
        </p>
        {clientNotes.map((note, index) => (
          <p key={index} className="mt-1 text-[12px] text-white/75">
            <span className="font-medium text-white">{note.email}</span> {note.note}
          </p>
        ))}
      </div>
    </div>
  );
}

function LightboxVideo({ url }: { url: string }) {
  const [waiting, setWaiting] = useState(true);
  const ref = useReleasedVideoRef(setFullVolume);
  return (
    <div className="relative flex h-full w-full items-center justify-center">
      <video
        ref={ref}
        src={url}
        controls
        autoPlay
        playsInline
        preload="auto"
        data-testid="lightbox-video"
        onClick={(event) => event.stopPropagation()}
        onWaiting={() => setWaiting(true)}
        onCanPlay={() => setWaiting(false)}
        onPlaying={() => setWaiting(false)}
        onError={() => setWaiting(false)}
        className="max-h-full max-w-full"
      />
      {waiting && (
        <span className="pointer-events-none absolute text-white">
          <Spinner className="h-6 w-6" />
        </span>
      )}
    </div>
  );
}

function setFullVolume(video: HTMLVideoElement) {
  video.muted = false;
  video.volume = 1;
}
