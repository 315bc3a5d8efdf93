// Posters of videos the page can play but has no picture for (a remote video without a poster):
// a frame taken in the page from a hidden video element, remembered like the posters of local
// files.
import {
  grabbedPosterSize,
  inSlot,
  posterSeekSeconds,
  readLocalThumbnail,
  writeLocalThumbnail,
} from "./video_posters";

/** The frame the video shows now as a JPEG data URL, or null when it shows none. */
export function videoFrameToThumbnail(video: HTMLVideoElement): string | null {
  if (video.videoWidth === 0) return null;
  const { width, height } = grabbedPosterSize(video.videoWidth, video.videoHeight);
  try {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    if (!context) return null;
    context.drawImage(video, 0, 0, width, height);
    const poster = canvas.toDataURL("image/jpeg", 0.8);
    return poster.startsWith("data:image/jpeg") ? poster : null;
  } catch {
    // A source without CORS leaves the canvas unreadable.
    return null;
  }
}

/** A hidden element that loads the source, out of sight and out of the pointer's way. */
function hiddenVideo(src: string): HTMLVideoElement {
  const video = document.createElement("video");
  video.muted = true;
  video.playsInline = true;
  video.preload = "metadata";
  // Remote frames may be read back from the canvas only when loaded with CORS.
  video.crossOrigin = "anonymous";
  Object.assign(video.style, {
    position: "fixed",
    left: "-10000px",
    top: "-10000px",
    width: "1px",
    height: "1px",
    opacity: "0",
    pointerEvents: "none",
  });
  video.setAttribute("aria-hidden", "true");
  video.src = src;
  document.body.appendChild(video);
  return video;
}

function release(video: HTMLVideoElement): void {
  video.pause();
  video.removeAttribute("src");
  video.load();
  video.remove();
}

/** One frame of the source, or null when it fails, shows nothing, or the caller gave up. */
export function grabVideoFrame(src: string, signal: AbortSignal): Promise<string | null> {
  return new Promise((resolve) => {
    if (signal.aborted) return resolve(null);
    const video = hiddenVideo(src);
    let settled = false;
    const finish = (poster: string | null) => {
      if (settled) return;
      settled = true;
      signal.removeEventListener("abort", onAbort);
      release(video);
      resolve(signal.aborted ? null : poster);
    };
    const onAbort = () => finish(null);
    signal.addEventListener("abort", onAbort);
    video.addEventListener("error", () => finish(null));
    video.addEventListener("seeked", () => finish(videoFrameToThumbnail(video)));
    video.addEventListener("loadeddata", () => {
      const now = videoFrameToThumbnail(video);
      const seekTo = now ? null : posterSeekSeconds(video.duration);
      if (seekTo === null) return finish(now);
      try {
        video.currentTime = seekTo;
      } catch {
        finish(videoFrameToThumbnail(video));
      }
    });
  });
}

/** The poster of a playable source, from the caches or grabbed now; null when none can be had. */
export async function playableVideoPoster(
  src: string,
  signal: AbortSignal,
): Promise<string | null> {
  const cached = await readLocalThumbnail(src);
  if (cached) return cached;
  const poster = await inSlot(() => grabVideoFrame(src, signal));
  if (poster && !signal.aborted) await writeLocalThumbnail(src, poster);
  return signal.aborted ? null : poster;
}
