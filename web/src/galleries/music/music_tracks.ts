// What the music picker knows about tracks: limits, labels, content types, and the trim window.

export const MUSIC_MAX_BYTES = 20 * 1024 * 1024;
export const MUSIC_SEARCH_DEBOUNCE_MS = 450;
export const MUSIC_SEARCH_MIN_CHARS = 2;
export const MUSIC_EXTENSIONS = ["mp3", "m4a", "aac", "wav", "ogg"];
/** The shortest stretch the trimmer leaves between start and end. */
export const MIN_TRIM_SECONDS = 0.5;

export const MUSIC_CONTENT_TYPES: Record<string, string> = {
  mp3: "audio/mpeg",
  m4a: "audio/mp4",
  aac: "audio/aac",
  wav: "audio/wav",
  ogg: "audio/ogg",
};

export function musicContentType(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  const extension = dot >= 0 ? fileName.slice(dot + 1).toLowerCase() : "";
  return MUSIC_CONTENT_TYPES[extension] ?? "audio/mpeg";
}

export function musicArtistLabel(artistName: string | null | undefined): string {
  const name = (artistName ?? "").trim();
  const lower = name.toLowerCase();
  return name === "" || lower === "pixabay" || lower === "epidemic sound" ? "Royalty-free" : name;
}

/** m:ss of a rounded, non-negative number of seconds. */
export function formatTrackTime(seconds: number): string {
  const whole = Math.max(0, Math.round(Number.isFinite(seconds) ? seconds : 0));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

/** Video containers play in a video element; everything else in an audio element. */
export function isVideoMediaSource(src: string): boolean {
  const path = src.split(/[#?]/)[0].toLowerCase();
  return [".mp4", ".webm", ".mov", ".m3u8"].some((ext) => path.endsWith(ext));
}

export interface TrimWindow {
  start: number;
  end: number;
}

export function moveTrimStart(window: TrimWindow, to: number): TrimWindow {
  const start = Math.min(Math.max(0, to), Math.max(0, window.end - MIN_TRIM_SECONDS));
  return { ...window, start };
}

export function moveTrimEnd(window: TrimWindow, to: number, duration: number): TrimWindow {
  const end = Math.max(Math.min(duration, to), Math.min(duration, window.start + MIN_TRIM_SECONDS));
  return { ...window, end };
}

/** The seconds saved with the track: null where playback is not cut. */
export function trimSeconds(
  window: TrimWindow,
  duration: number,
): { start_seconds: number | null; end_seconds: number | null } {
  return {
    start_seconds: window.start > 0 ? window.start : null,
    end_seconds: duration > 0 && window.end < duration ? window.end : null,
  };
}

export function uploadRefusal(size: number): string | null {
  return size > MUSIC_MAX_BYTES ? "Track must be under 20MB" : null;
}
