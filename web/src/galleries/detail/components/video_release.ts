// A video element holds a media pipeline until its source is dropped; pausing is not enough.
import { useCallback, type RefCallback } from "react";

export function releaseVideo(video: HTMLVideoElement): void {
  video.pause();
  video.removeAttribute("src");
  video.load();
}

/** A ref that releases its video element when React takes it out of the page. */
export function useReleasedVideoRef(
  onAttach?: (video: HTMLVideoElement) => void,
): RefCallback<HTMLVideoElement> {
  return useCallback(
    (video: HTMLVideoElement | null) => {
      if (!video) return;
      onAttach?.(video);
      return () => releaseVideo(video);
    },
    [onAttach],
  );
}
