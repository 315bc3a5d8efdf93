// Storage addresses for the upload engine and the record of what it uploaded. The storage
// itself is not here: the addresses are plausible signed ones, and the files become part of
// their collection when the engine reports them complete.
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { ownBooking, shareOf } from "./booking_views.ts";
import { newEvent } from "./collections.ts";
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
const RENDITIONS = ["thumb", "preview"];

/** The collection an upload goes to; with an event name and no id, a new one on the booking. */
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
  const event = newEvent(ownBooking(ctx, bookingId), text(body.event_name) ?? "Gallery");
  ctx.state.collection("events").push(event);
  return event;
}

function session(ctx: RouteContext, uploadId: unknown): ServiceRecord {
  const found = ctx.state
    .collection("uploads")
    .find((u) => u.upload_id === uploadId && u.user_id === userId(ctx));
  return found ?? fail(404, "This upload session has ended; start the upload again");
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

function storageKey(upload: ServiceRecord, name: string): string {
  return `bookings/${String(upload.booking_id)}/events/${String(upload.event_id)}/${newId("f")}-${safeName(name)}`;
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

/** Adds an uploaded file to its collection (once). */
function addFile(ctx: RouteContext, upload: ServiceRecord, key: string, meta: ServiceRecord = {}) {
  const event = ctx.state.collection("events").find((e) => e._id === upload.event_id);
  if (!event) return;
  const list = (
    upload.upload_type === "edited"
      ? event.edited_files
      : upload.extra_invoice_id
        ? event.extra_files
        : event.files
  ) as ServiceRecord[];
  (upload.uploaded as string[]).push(key);
  if (list.some((f) => f.storage_key === key)) return;
  const name =
    text(meta.file_name) ??
    key
      .split("/")
      .pop()!
      .replace(/^f-[0-9a-f]{8}-/, "");
  list.push({
    file_id: newId("file"),
    file_name: name,
    storage_key: key,
    selected: upload.upload_type === "edited",
    hearted: false,
    media_type: /\.(mp4|mov|m4v|webm)$/i.test(name) ? "video" : "image",
    captured_at: meta.captured_at ?? null,
    width: meta.width ?? null,
    height: meta.height ?? null,
    extra_invoice_id: upload.extra_invoice_id ?? null,
  });
  event.updated_at = nowIso(ctx.state);
}

export const uploadRoutes: RouteFamily = (router) => {
  const post = (pattern: string, handler: (ctx: RouteContext) => [number, unknown]) =>
    router.add({ method: "POST", pattern, handler });

  post("/uploads/presign", (ctx) => {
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
        const key = storageKey(upload, name);
        (upload.keys as string[]).push(key);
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
  });

  post("/uploads/presign/refresh", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const key =
      text(body.storage_key) ??
      storageKey(upload, requireText(body, "name", "storage_key or name is required"));
    if (!(upload.keys as string[]).includes(key)) (upload.keys as string[]).push(key);
    return [
      200,
      {
        presigned_url: signedStorageUrl(ctx, key),
        expires_at: expiresAt(ctx.state),
        storage_key: key,
        upload_id: upload.upload_id,
        already_uploaded: (upload.uploaded as string[]).includes(key),
      },
    ];
  });

  post("/uploads/files/check", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const asked = Array.isArray(body.files) ? (body.files as ServiceRecord[]) : [];
    const uploaded = asked
      .map((f) => String(f.storage_key))
      .filter((key) => (upload.uploaded as string[]).includes(key));
    return [200, { uploaded }];
  });

  post("/uploads/multipart/initiate", (ctx) => {
    const body = bodyOf(ctx);
    const { name, mime } = fileInfo(body.file);
    if (!MEDIA_TYPE.test(mime)) fail(400, "Only photos and videos can be uploaded");
    const upload = openSession(ctx, body);
    const key = storageKey(upload, name);
    (upload.keys as string[]).push(key);
    return [
      200,
      {
        upload_id: upload.upload_id,
        storage_key: key,
        part_size: PART_SIZE_BYTES,
        event_id: upload.event_id,
        mime_type: mime,
      },
    ];
  });

  post("/uploads/multipart/part-url", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const part = body.part_number;
    if (typeof part !== "number" || !Number.isInteger(part) || part < 1 || part > 10_000) {
      fail(400, "part_number must be a whole number from 1 to 10000");
    }
    const key = requireText(body, "storage_key", "storage_key is required");
    if (!(upload.keys as string[]).includes(key)) fail(404, "Unknown storage key for this upload");
    return [200, { presigned_url: `${signedStorageUrl(ctx, key)}&part=${part}` }];
  });

  post("/uploads/multipart/complete", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const key = requireText(body, "storage_key", "storage_key is required");
    const parts = Array.isArray(body.parts) ? (body.parts as ServiceRecord[]) : [];
    if (parts.length === 0) fail(400, "parts is required");
    if (parts.some((p, i) => p.part_number !== i + 1 || !text(p.etag))) {
      fail(400, "parts must be numbered from 1 in order, each with its etag");
    }
    addFile(ctx, upload, key, (body.file_metadata as ServiceRecord) ?? {});
    return [200, { ok: true, storage_key: key }];
  });

  post("/uploads/multipart/abort", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const key = text(body.storage_key);
    if (key) upload.keys = (upload.keys as string[]).filter((k) => k !== key);
    return [204, undefined];
  });

  post("/uploads/video/direct-upload", (ctx) => {
    const body = bodyOf(ctx);
    const { mime } = fileInfo(body.file);
    if (!mime.startsWith("video/")) fail(400, "Only videos can be uploaded here");
    const upload = openSession(ctx, body);
    const uid = newId("stream");
    return [
      200,
      {
        ...context(ctx, upload),
        upload_url: signedStorageUrl(ctx, `streams/${uid}`),
        stream_uid: uid,
        tus_threshold_bytes: TUS_THRESHOLD_BYTES,
        mime_type: mime,
      },
    ];
  });

  post("/uploads/renditions/presign", (ctx) => {
    const keys = bodyOf(ctx).storage_keys;
    if (!Array.isArray(keys)) fail(400, "storage_keys must be a list");
    return [
      200,
      {
        files: keys.map((key) => ({
          storage_key: key,
          renditions: RENDITIONS.map((name) => ({
            name,
            presigned_url: signedStorageUrl(ctx, `renditions/${name}/${String(key)}`),
          })),
        })),
      },
    ];
  });

  post("/uploads/renditions/complete", (ctx) => {
    const keys = bodyOf(ctx).storage_keys;
    if (!Array.isArray(keys)) fail(400, "storage_keys must be a list");
    return [200, { ok: true, completed: keys.length }];
  });

  post("/uploads/complete", (ctx) => {
    const body = bodyOf(ctx);
    const upload = session(ctx, body.upload_id);
    const metadata = Array.isArray(body.file_metadata)
      ? (body.file_metadata as ServiceRecord[])
      : [];
    for (const meta of metadata) {
      const key = text(meta.storage_key);
      if (key && (upload.keys as string[]).includes(key)) addFile(ctx, upload, key, meta);
    }
    upload.completed_at = nowIso(ctx.state);
    upload.file_count = body.file_count;
    upload.failed_files = body.failed_files ?? [];
    return [204, undefined];
  });
};
