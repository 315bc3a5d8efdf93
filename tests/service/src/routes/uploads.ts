// Storage addresses for the upload engine and the record of what it uploaded. The addresses lead
// to the service's own storage (./storage.ts); files join their collection when the engine
// reports them complete and the storage holds them.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { ownBooking, shareOf } from "./booking_views.ts";
import { newEvent } from "./collections.ts";
import { videoMp4Url } from "./media.ts";
import {
  bodyOf,
  expiresAt,
  fail,
  findIn,
  newId,
  nowIso,
  requireText,
  safeName,
  serviceUrl,
  signedStorageUrl,
  text,
  userId,
} from "./store.ts";

const MULTIPART_THRESHOLD_BYTES = 100 * 1024 * 1024;
const PART_SIZE_BYTES = 16 * 1024 * 1024;
const TUS_THRESHOLD_BYTES = 200 * 1024 * 1024;
const MAX_FILE_BYTES = 5 * 1024 * 1024 * 1024;
const MEDIA_TYPE = /^(image|video)\//;
/** The renditions the application makes of every photo. */
export const RENDITIONS = ["display", "locked_display", "thumb", "locked_thumb"];
export const SESSION_GONE = "Upload session not found";

export const renditionKey = (key: string, name: string) => `${key}.r-${name}.jpg`;

/**
 * The collection an upload goes to; with an event name and no id, the booking's collection of
 * that name, made on first use (the engine's lanes may each ask before one of them is answered).
 */
function uploadEvent(ctx: RouteContext, body: ServiceRecord): ServiceRecord {
  const eventId = text(body.event_id);
  if (eventId) {
    const event = findIn(ctx.state.collection("events"), eventId, "Collection");
    const user = userId(ctx);
    if (event.owner_id !== user && !shareOf(ctx.state, event.booking_id, user)) {
      fail(404, "Collection not found");
    }
    return event;
  }
  const bookingId = text(body.booking_id) ?? fail(400, "booking_id or event_id is required");
  const booking = ownBooking(ctx, bookingId);
  const title = text(body.event_name) ?? "Gallery";
  const known = ctx.state
    .collection("events")
    .find((e) => e.booking_id === booking._id && e.title === title);
  if (known) return known;
  const event = newEvent(booking, title);
  ctx.state.collection("events").push(event);
  return event;
}

function session(ctx: RouteContext, uploadId: unknown): ServiceRecord {
  const found = ctx.state
    .collection("uploads")
    .find((u) => u.upload_id === uploadId && u.user_id === userId(ctx));
  return found ?? fail(404, SESSION_GONE);
}

function openSession(ctx: RouteContext, body: ServiceRecord): ServiceRecord {
  if (text(body.upload_id)) return session(ctx, body.upload_id);
  const event = uploadEvent(ctx, body);
  const upload: ServiceRecord = {
    upload_id: newId("upload"),
    user_id: userId(ctx),
    event_id: event._id,
    booking_id: event.booking_id,
    upload_type: text(body.upload_type) ?? "proofs",
    extra_invoice_id: text(body.extra_invoice_id),
    keys: [],
    names: {},
    uploaded: [],
    started_at: nowIso(ctx.state),
  };
  ctx.state.collection("uploads").push(upload);
  return upload;
}

function fileInfo(file: unknown): { name: string; size: number; mime: string } {
  const f = (file ?? {}) as ServiceRecord;
  const name = text(f.name) ?? fail(400, "Each file needs a name");
  if (typeof f.size !== "number" || f.size < 0) fail(400, `${name}: size must be a number`);
  return { name, size: f.size, mime: text(f.mime_type) ?? "application/octet-stream" };
}

/** A new storage key for a file of the session, remembered with the file's name. */
function newKey(upload: ServiceRecord, name: string): string {
  const key = `bookings/${String(upload.booking_id)}/events/${String(upload.event_id)}/${newId("f")}-${safeName(name)}`;
  (upload.keys as string[]).push(key);
  (upload.names as Record<string, string>)[key] = name;
  return key;
}

function galleryUrl(ctx: RouteContext, upload: ServiceRecord): string {
  const booking = ctx.state.collection("bookings").find((b) => b._id === upload.booking_id);
  const code = encodeURIComponent(String(booking?.bookingCode ?? upload.booking_id));
  return `${serviceUrl(ctx)}/site/b/${code}/events/${encodeURIComponent(String(upload.event_id))}`;
}

function context(ctx: RouteContext, upload: ServiceRecord) {
  const booking = ctx.state.collection("bookings").find((b) => b._id === upload.booking_id);
  return {
    upload_id: upload.upload_id,
    event_id: upload.event_id,
    booking_id: upload.booking_id,
    booking_code: booking?.bookingCode ?? null,
    gallery_url: galleryUrl(ctx, upload),
  };
}

function galleryList(event: ServiceRecord, upload: ServiceRecord): ServiceRecord[] {
  const field =
    upload.upload_type === "edited"
      ? "edited_files"
      : upload.upload_type === "extra" || upload.extra_invoice_id
        ? "extra_files"
        : "files";
  if (!Array.isArray(event[field])) event[field] = [];
  return event[field] as ServiceRecord[];
}

/** Adds an uploaded file to its collection, once per storage key. */
function addFile(
  state: ServiceState,
  upload: ServiceRecord,
  key: string,
  meta: ServiceRecord = {},
  extra: ServiceRecord = {},
) {
  const event = state.collection("events").find((e) => e._id === upload.event_id);
  if (!event) return;
  const uploaded = upload.uploaded as string[];
  if (!uploaded.includes(key)) uploaded.push(key);
  const list = galleryList(event, upload);
  if (list.some((f) => f.storage_key === key)) return;
  const name =
    text(meta.file_name) ?? (upload.names as Record<string, string>)[key] ?? key.split("/").pop()!;
  list.push({
    file_id: newId("file"),
    file_name: name,
    storage_key: key,
    proof_storage_key: text(meta.proof_storage_key),
    selected: upload.upload_type === "edited",
    hearted: false,
    media_type: /\.(mp4|mov|m4v|webm|avi|mkv)$/i.test(name) ? "video" : "image",
    captured_at: meta.captured_at ?? null,
    width: meta.width ?? null,
    height: meta.height ?? null,
    sequence: meta.sequence ?? null,
    extra_invoice_id: upload.extra_invoice_id ?? null,
    ...extra,
  });
  event.updated_at = new Date(state.clock.now()).toISOString();
}

function multipartUpload(ctx: RouteContext, id: unknown): ServiceRecord {
  const found = ctx.state
    .collection("multipart_uploads")
    .find((m) => m.id === id && m.user_id === userId(ctx));
  if (!found) fail(404, "Multipart upload not found");
  ctx.state.storage.adoptMultipart(String(found.id), String(found.storage_key));
  return found;
}

function postUploadsPresign(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  if (!Array.isArray(body.files) || body.files.length === 0) fail(400, "files is required");
  const upload = openSession(ctx, body);
  const rejected: ServiceRecord[] = [];
  const files: ServiceRecord[] = [];
  for (const entry of body.files) {
    const { name, size, mime } = fileInfo(entry);
    if (!MEDIA_TYPE.test(mime))
      rejected.push({ name, error: "Only photos and videos can be uploaded" });
    else if (size > MAX_FILE_BYTES) rejected.push({ name, error: "Files are limited to 5 GB" });
    else {
      const key = newKey(upload, name);
      files.push({
        name,
        presigned_url: signedStorageUrl(ctx, key),
        expires_at: expiresAt(ctx.state),
        storage_key: key,
        upload_id: upload.upload_id,
        mime_type: mime,
        content_type: mime,
        already_uploaded: false,
      });
    }
  }
  return [
    200,
    {
      ...context(ctx, upload),
      multipart_threshold_bytes: MULTIPART_THRESHOLD_BYTES,
      rejected_files: rejected,
      files,
    },
  ];
}

function postUploadsPresignRefresh(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const upload = session(ctx, body.upload_id);
  const asked = text(body.storage_key);
  if (asked && !(upload.keys as string[]).includes(asked)) {
    fail(404, "File not found in upload session");
  }
  const key = asked ?? newKey(upload, requireText(body, "name", "storage_key or name is required"));
  return [
    200,
    {
      presigned_url: signedStorageUrl(ctx, key),
      expires_at: expiresAt(ctx.state),
      storage_key: key,
      upload_id: upload.upload_id,
      already_uploaded: ctx.state.storage.holds(key),
    },
  ];
}

function postUploadsFilesCheck(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const upload = session(ctx, body.upload_id);
  const asked = Array.isArray(body.files) ? (body.files as ServiceRecord[]) : [];
  const uploaded = asked
    .filter(
      (f) =>
        (upload.keys as string[]).includes(String(f.storage_key)) &&
        ctx.state.storage.holds(
          String(f.storage_key),
          typeof f.size === "number" ? f.size : undefined,
        ),
    )
    .map((f) => String(f.storage_key));
  return [200, { uploaded }];
}

function postUploadsMultipartInitiate(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const { name, mime } = fileInfo(body.file);
  if (!MEDIA_TYPE.test(mime)) fail(400, "Only photos and videos can be uploaded");
  const upload = openSession(ctx, body);
  const key = newKey(upload, name);
  const multipart = ctx.state.storage.createMultipart(key);
  ctx.state.collection("multipart_uploads").push({
    id: multipart.id,
    user_id: userId(ctx),
    upload_id: upload.upload_id,
    storage_key: key,
  });
  return [
    200,
    {
      upload_id: multipart.id,
      storage_key: key,
      part_size: PART_SIZE_BYTES,
      event_id: upload.event_id,
      mime_type: mime,
    },
  ];
}

function postUploadsMultipartPartUrl(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const multipart = multipartUpload(ctx, body.upload_id);
  const part = body.part_number;
  if (typeof part !== "number" || !Number.isInteger(part) || part < 1 || part > 10_000) {
    fail(400, "part_number must be a whole number from 1 to 10000");
  }
  const key = requireText(body, "storage_key", "storage_key is required");
  if (key !== multipart.storage_key) fail(404, "Unknown storage key for this upload");
  return [
    200,
    {
      presigned_url: signedStorageUrl(ctx, key, "part", {
        upload: String(multipart.id),
        part: String(part),
      }),
    },
  ];
}

function postUploadsMultipartComplete(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const multipart = multipartUpload(ctx, body.upload_id);
  const key = requireText(body, "storage_key", "storage_key is required");
  if (key !== multipart.storage_key) fail(404, "Unknown storage key for this upload");
  const parts = Array.isArray(body.parts) ? (body.parts as ServiceRecord[]) : [];
  if (parts.length === 0) fail(400, "parts is required");
  ctx.state.storage.completeMultipart(
    String(multipart.id),
    parts.map((p) => ({ part_number: Number(p.part_number), etag: String(p.etag) })),
  );
  const upload = session(ctx, multipart.upload_id);
  addFile(ctx.state, upload, key, (body.file_metadata as ServiceRecord) ?? {});
  return [200, { ok: true, storage_key: key }];
}

function postUploadsMultipartAbort(ctx: RouteContext): RouteAnswer {
  const multipart = multipartUpload(ctx, bodyOf(ctx).upload_id);
  ctx.state.storage.abortMultipart(String(multipart.id));
  return [204, undefined];
}

function postUploadsVideoDirectUpload(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const { name, size, mime } = fileInfo(body.file);
  if (!mime.startsWith("video/")) fail(400, "Only videos can be uploaded here");
  const upload = openSession(ctx, body);
  const uid = newId("stream");
  const stream = ctx.state.storage.createStream(uid, size);
  (upload.names as Record<string, string>)[stream.key] = name;
  ctx.state.collection("streams").push({
    uid,
    user_id: userId(ctx),
    upload_id: upload.upload_id,
    storage_key: stream.key,
    name,
  });
  return [
    200,
    {
      ...context(ctx, upload),
      upload_url: signedStorageUrl(ctx, stream.key, "stream"),
      stream_uid: uid,
      tus_threshold_bytes: TUS_THRESHOLD_BYTES,
      mime_type: mime,
    },
  ];
}

function postUploadsRenditionsPresign(ctx: RouteContext): RouteAnswer {
  const keys = bodyOf(ctx).storage_keys;
  if (!Array.isArray(keys)) fail(400, "storage_keys must be a list");
  return [
    200,
    {
      files: keys.map((key) => ({
        storage_key: key,
        renditions: RENDITIONS.map((name) => ({
          name,
          presigned_url: signedStorageUrl(ctx, renditionKey(String(key), name)),
        })),
      })),
    },
  ];
}

function postUploadsRenditionsComplete(ctx: RouteContext): RouteAnswer {
  const keys = bodyOf(ctx).storage_keys;
  if (!Array.isArray(keys)) fail(400, "storage_keys must be a list");
  const complete = new Set(
    keys
      .map(String)
      .filter((key) =>
        RENDITIONS.every((name) => ctx.state.storage.holds(renditionKey(key, name))),
      ),
  );
  for (const event of ctx.state.collection("events")) {
    for (const field of ["files", "edited_files", "extra_files"]) {
      for (const file of (event[field] ?? []) as ServiceRecord[]) {
        if (complete.has(String(file.storage_key))) file.renditions_version = 1;
      }
    }
  }
  return [200, { ok: true, completed: complete.size }];
}

function postUploadsComplete(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const upload = session(ctx, body.upload_id);
  const metadata = Array.isArray(body.file_metadata) ? (body.file_metadata as ServiceRecord[]) : [];
  const metaByKey = new Map(metadata.map((m) => [String(m.storage_key), m]));
  const proofs = new Set(metadata.map((m) => text(m.proof_storage_key)).filter(Boolean));
  const completed = Array.isArray(body.completed_files) ? body.completed_files.map(String) : [];
  const streams = ctx.state.collection("streams");
  for (const id of completed) {
    const stream = streams.find((s) => s.uid === id && s.user_id === userId(ctx));
    if (stream) {
      const key = String(stream.storage_key);
      if (!ctx.state.storage.holds(key)) continue;
      // The video service has the video ready at once: its MP4 plays and thumbnails come from it.
      addFile(
        ctx.state,
        session(ctx, stream.upload_id),
        key,
        {},
        {
          stream_uid: id,
          stream_mp4_url: videoMp4Url(serviceUrl(ctx), id),
          stream_mp4_ready: true,
        },
      );
      continue;
    }
    if (proofs.has(id) || !(upload.keys as string[]).includes(id)) continue;
    if (ctx.state.storage.holds(id)) addFile(ctx.state, upload, id, metaByKey.get(id) ?? {});
  }
  upload.completed_at = nowIso(ctx.state);
  upload.file_count = body.file_count;
  upload.failed_files = body.failed_files ?? [];
  return [204, undefined];
}

export const uploadRoutes: RouteFamily = (router) => {
  router.post("/uploads/presign", postUploadsPresign);
  router.post("/uploads/presign/refresh", postUploadsPresignRefresh);
  router.post("/uploads/files/check", postUploadsFilesCheck);
  router.post("/uploads/multipart/initiate", postUploadsMultipartInitiate);
  router.post("/uploads/multipart/part-url", postUploadsMultipartPartUrl);
  router.post("/uploads/multipart/complete", postUploadsMultipartComplete);
  router.post("/uploads/multipart/abort", postUploadsMultipartAbort);
  router.post("/uploads/video/direct-upload", postUploadsVideoDirectUpload);
  router.post("/uploads/renditions/presign", postUploadsRenditionsPresign);
  router.post("/uploads/renditions/complete", postUploadsRenditionsComplete);
  router.post("/uploads/complete", postUploadsComplete);
};
