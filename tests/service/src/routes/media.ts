// Stored photos and videos at the addresses the page builds: the image network's /cdn/<key> and
// its resize form (the original is sent), renditions (the original when none was stored), and
// the video service's thumbnails and MP4 downloads. Seeded gallery files without stored bytes
// show the generated demo photos.
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import {
  DEMO_MUSIC_NAME,
  DEMO_PHOTO_COUNT,
  DEMO_VIDEO_UID,
  demoPhotoName,
  demoVideoName,
} from "../demo_media.ts";
import { resizeWidth, resizedJpeg } from "../resized_images.ts";
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { albumPhotoJpeg } from "./album_seed.ts";

const run = promisify(execFile);
export const CDN_PREFIX = "/cdn";
export const VIDEO_PREFIX = "/video";
const RENDITION_SUFFIX = /\.r-[a-z_]+\.jpg$/;
const PHOTO_KEY = /\.(jpe?g|png|webp|heic|tiff?|cr2|cr3|nef|arw|dng|raf)$/i;

interface Media {
  bytes: Buffer;
  contentType: string;
  /** A file holding the same bytes, when there is one. */
  path: string | null;
}

const CONTENT_TYPES: Record<string, string> = {
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  png: "image/png",
  webp: "image/webp",
  mp4: "video/mp4",
};

function typeOf(key: string, stored: string): string {
  if (stored && stored !== "application/octet-stream") return stored;
  const extension = key.split(".").pop()?.toLowerCase() ?? "";
  return CONTENT_TYPES[extension] ?? "application/octet-stream";
}

function fileMedia(path: string, contentType: string): Media | null {
  try {
    return { bytes: readFileSync(path), contentType, path };
  } catch {
    return null;
  }
}

/** A seeded gallery photo without stored bytes: one of the demo photos, the same every time. */
function demoPhotoFor(state: ServiceState, key: string): Media | null {
  if (!state.mediaDir || !key.startsWith("bookings/") || !PHOTO_KEY.test(key)) return null;
  const index = createHash("sha1").update(key).digest().readUInt32BE(0) % DEMO_PHOTO_COUNT;
  return fileMedia(join(state.mediaDir, demoPhotoName(index)), "image/jpeg");
}

export function mediaOf(state: ServiceState, key: string): Media | null {
  for (const candidate of [key, key.replace(RENDITION_SUFFIX, "")]) {
    const object = state.storage.objects.get(candidate);
    if (object) {
      const contentType = typeOf(candidate, object.contentType);
      return { bytes: object.bytes, contentType, path: state.storage.pathOf(candidate) };
    }
  }
  if (state.mediaDir && key.startsWith("music/")) {
    return fileMedia(join(state.mediaDir, DEMO_MUSIC_NAME), "audio/mpeg");
  }
  return demoPhotoFor(state, key.replace(RENDITION_SUFFIX, ""));
}

function videoOf(state: ServiceState, uid: string): Media | null {
  if (uid === DEMO_VIDEO_UID && state.mediaDir) {
    return fileMedia(join(state.mediaDir, demoVideoName()), "video/mp4");
  }
  const object = state.storage.objects.get(`streams/${uid}`);
  if (!object) return null;
  return {
    bytes: object.bytes,
    contentType: "video/mp4",
    path: state.storage.pathOf(`streams/${uid}`),
  };
}

/** The byte range a Range header asks for, or null for the whole body. */
export function rangeOf(
  header: string | undefined,
  size: number,
): [number, number] | "unsatisfiable" | null {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header ?? "");
  if (!match || (match[1] === "" && match[2] === "")) return null;
  let start: number;
  let end: number;
  if (match[1] === "") {
    start = Math.max(0, size - Number(match[2]));
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === "" ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  return start > end || start >= size ? "unsatisfiable" : [start, end];
}

function sendMedia(ctx: RouteContext, media: Media | null): void {
  const { res } = ctx;
  if (!media) {
    res.writeHead(404, { "Content-Type": "text/plain", ...ctx.answerHeaders });
    res.end("Not found");
    return;
  }
  const size = media.bytes.length;
  const headers = {
    "Content-Type": media.contentType,
    "Accept-Ranges": "bytes",
    "Cache-Control": "public, max-age=3600",
    ...ctx.answerHeaders,
  };
  const range = rangeOf(ctx.req.headers.range, size);
  if (range === "unsatisfiable") {
    res.writeHead(416, { ...headers, "Content-Range": `bytes */${size}` });
    res.end();
    return;
  }
  if (range) {
    const [start, end] = range;
    res.writeHead(206, {
      ...headers,
      "Content-Range": `bytes ${start}-${end}/${size}`,
      "Content-Length": String(end - start + 1),
    });
    res.end(media.bytes.subarray(start, end + 1));
    return;
  }
  res.writeHead(200, { ...headers, "Content-Length": String(size) });
  res.end(media.bytes);
}

/** The key inside the resize form's source, which is itself a /cdn/ address or a bare key. */
export function sourceKey(source: string): string {
  const at = source.indexOf(`${CDN_PREFIX}/`);
  return /^https?:\/+/.test(source) && at >= 0 ? source.slice(at + CDN_PREFIX.length + 1) : source;
}

/** A drawn album booking photo, at the asked width when there is one. */
async function drawnAlbumPhoto(ctx: RouteContext, key: string, width: number | null) {
  const bytes = await albumPhotoJpeg(ctx.state, key, width);
  return bytes ? { bytes, contentType: "image/jpeg", path: null } : null;
}

async function cdnObject(ctx: RouteContext) {
  const drawn = await drawnAlbumPhoto(ctx, ctx.params.key, null);
  sendMedia(ctx, drawn ?? mediaOf(ctx.state, ctx.params.key));
}

async function cdnResized(ctx: RouteContext) {
  const width = resizeWidth(ctx.params.options);
  const drawn = await drawnAlbumPhoto(ctx, sourceKey(ctx.params.source), width);
  if (drawn) return sendMedia(ctx, drawn);
  const media = mediaOf(ctx.state, sourceKey(ctx.params.source));
  if (!media || width === null || media.contentType !== "image/jpeg") return sendMedia(ctx, media);
  const bytes = await resizedJpeg(media.bytes, width);
  sendMedia(ctx, { bytes, contentType: media.contentType, path: null });
}

function videoDownload(ctx: RouteContext) {
  sendMedia(ctx, videoOf(ctx.state, ctx.params.uid));
}

// Frames already cut, by video and time: a gallery asks for the same thumbnail many times.
const thumbnails = new Map<string, Buffer>();

async function frameAt(media: Media, seconds: number): Promise<Buffer> {
  let path = media.path;
  if (!path) {
    path = join(mkdtempSync(join(tmpdir(), "nobra-video-")), "video.mp4");
    writeFileSync(path, media.bytes);
  }
  const args = (at: number) => [
    ...["-v", "error", "-ss", String(at), "-i", path!, "-frames:v", "1"],
    ...["-vf", "scale='min(1280,iw)':-2", "-f", "image2", "-c:v", "mjpeg", "pipe:1"],
  ];
  const cut = async (at: number) =>
    (await run("ffmpeg", args(at), { encoding: "buffer", maxBuffer: 32 * 1024 * 1024 })).stdout;
  const frame = await cut(seconds);
  // A time past the end gives no frame: the first one stands in.
  return frame.length > 0 ? frame : cut(0);
}

async function videoThumbnail(ctx: RouteContext) {
  const media = videoOf(ctx.state, ctx.params.uid);
  if (!media) return sendMedia(ctx, null);
  const seconds = Math.max(0, Number.parseFloat(ctx.query.get("time") ?? "1") || 0);
  const stamp = media.path ? statSync(media.path).mtimeMs : media.bytes.length;
  const cacheKey = `${ctx.params.uid}@${seconds}@${stamp}`;
  let frame = thumbnails.get(cacheKey);
  if (!frame) {
    frame = await frameAt(media, seconds);
    thumbnails.set(cacheKey, frame);
  }
  sendMedia(ctx, { bytes: frame, contentType: "image/jpeg", path: null });
}

/** The playable address of an uploaded video, below the service's base address. */
export const videoMp4Url = (base: string, uid: string) =>
  `${base}${VIDEO_PREFIX}/${encodeURIComponent(uid)}/downloads/default.mp4`;

function videoReady(state: ServiceState, uid: string): boolean {
  if (uid === DEMO_VIDEO_UID) return state.mediaDir !== null;
  return state.storage.holds(`streams/${uid}`);
}

/** Gives every gallery video whose bytes the service holds its playable link, marked ready. */
export function linkVideos(state: ServiceState): void {
  if (!state.baseUrl) return;
  for (const event of state.collection("events")) {
    for (const list of ["files", "edited_files", "extra_files"]) {
      for (const file of (event[list] as ServiceRecord[] | undefined) ?? []) {
        const uid = typeof file.stream_uid === "string" ? file.stream_uid : null;
        if (!uid || file.media_type !== "video") continue;
        const ready = videoReady(state, uid);
        file.stream_mp4_ready = ready;
        file.stream_mp4_url = ready ? videoMp4Url(state.baseUrl, uid) : null;
        file.stream_status = ready ? "ready" : "inprogress";
      }
    }
  }
}

export const mediaRoutes: RouteFamily = (router) => {
  const open = { public: true };
  router.get(`${CDN_PREFIX}/cdn-cgi/image/:options/*source`, cdnResized, open);
  router.get(`${CDN_PREFIX}/*key`, cdnObject, open);
  router.get(`${VIDEO_PREFIX}/:uid/thumbnails/thumbnail.jpg`, videoThumbnail, open);
  router.get(`${VIDEO_PREFIX}/:uid/downloads/default.mp4`, videoDownload, open);
};
