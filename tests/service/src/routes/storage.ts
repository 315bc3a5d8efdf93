// The object storage behind the upload addresses, as the application meets it: signed PUT and GET
// URLs with an expiry, multipart uploads whose parts answer ETags, tus 1.0.0 resources and form
// POSTs for videos. Objects are kept in memory so a test can compare their bytes.
import { createHash, createHmac, randomBytes, randomUUID } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { IncomingMessage, ServerResponse } from "node:http";
import { HttpError, readBody } from "../http.ts";
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceState } from "../state.ts";
import { albumPhotoJpeg } from "./album_seed.ts";

export const STORAGE_PREFIX = "/storage/";
/** The largest body one storage request may carry. */
export const MAX_STORAGE_BODY_BYTES = 2 * 1024 * 1024 * 1024;
const URL_LIFETIME_SECONDS = 3600;

export type StorageVerb = "put" | "get" | "part" | "stream";

/** What the saved state keeps of an object; its bytes are a file of the objects folder. */
export interface ObjectEntry {
  key: string;
  contentType: string;
  etag: string;
  writes: number;
}

export interface StoredObject {
  bytes: Buffer;
  contentType: string;
  etag: string;
  /** How many times it was written. */
  writes: number;
}

interface MultipartUpload {
  id: string;
  key: string;
  state: "open" | "completed" | "aborted";
  parts: Map<number, { bytes: Buffer; etag: string }>;
}

interface StreamUpload {
  uid: string;
  key: string;
  /** Announced size; null until a form POST tells it. */
  length: number | null;
  received: Buffer[];
  offset: number;
  done: boolean;
}

const md5 = (bytes: Buffer) => createHash("md5").update(bytes).digest("hex");

/** The storage of one service instance. */
export class ObjectStorage {
  private secret = randomBytes(32);
  readonly objects = new Map<string, StoredObject>();
  readonly multipart = new Map<string, MultipartUpload>();
  readonly streams = new Map<string, StreamUpload>();
  /** Added to every storage request, so a test can stop a run half-way. */
  delayMs = 0;
  /** Where the objects' bytes are kept between runs; null keeps them in memory only. */
  private directory: string | null = null;

  /** Keeps objects in `dir` from now on. */
  keepIn(dir: string): void {
    mkdirSync(dir, { recursive: true });
    this.directory = dir;
  }

  private fileOf(key: string): string | null {
    if (!this.directory) return null;
    return join(this.directory, createHash("sha256").update(key).digest("hex"));
  }

  /** The file holding an object's bytes, when objects are kept on disk. */
  pathOf(key: string): string | null {
    const file = this.fileOf(key);
    return file && this.objects.has(key) && existsSync(file) ? file : null;
  }

  entries(): ObjectEntry[] {
    return [...this.objects.entries()].map(([key, o]) => ({
      key,
      contentType: o.contentType,
      etag: o.etag,
      writes: o.writes,
    }));
  }

  /** Objects of a saved state whose files are still there and match. */
  restore(entries: ObjectEntry[]): void {
    for (const entry of entries) {
      const file = this.fileOf(entry.key);
      if (!file || !existsSync(file)) continue;
      const bytes = readFileSync(file);
      if (md5(bytes) !== entry.etag) continue;
      this.objects.set(entry.key, { ...entry, bytes });
    }
  }

  reset(): void {
    if (this.directory) {
      for (const key of this.objects.keys()) rmSync(this.fileOf(key)!, { force: true });
    }
    this.secret = randomBytes(32);
    this.objects.clear();
    this.multipart.clear();
    this.streams.clear();
    this.delayMs = 0;
  }

  private signature(verb: string, key: string, expires: number, extra: string): string {
    return createHmac("sha256", this.secret)
      .update([verb, key, String(expires), extra].join("\n"))
      .digest("hex")
      .slice(0, 40);
  }

  /** A signed address below the service's base URL. */
  signedUrl(
    base: string,
    key: string,
    verb: StorageVerb,
    nowMs: number,
    extra: Record<string, string> = {},
  ): string {
    const expires = Math.floor(nowMs / 1000) + URL_LIFETIME_SECONDS;
    const extraText = new URLSearchParams(extra).toString();
    const query = new URLSearchParams({ verb, ...extra, expires: String(expires) });
    query.set("signature", this.signature(verb, key, expires, extraText));
    const path = key.split("/").map(encodeURIComponent).join("/");
    return `${base}${STORAGE_PREFIX}${path}?${query}`;
  }

  /** Null when the address is good for the verb now; else the storage's refusal. */
  verify(key: string, query: URLSearchParams, verb: StorageVerb, nowMs: number): string | null {
    const expires = Number(query.get("expires"));
    const extra = new URLSearchParams();
    for (const name of ["upload", "part"]) {
      const value = query.get(name);
      if (value !== null) extra.set(name, value);
    }
    const expected = this.signature(verb, key, expires, extra.toString());
    if (query.get("verb") !== verb || query.get("signature") !== expected) {
      return s3Error(
        "SignatureDoesNotMatch",
        "The request signature we calculated does not match the signature you provided.",
      );
    }
    if (!Number.isFinite(expires) || nowMs > expires * 1000) {
      return s3Error("AccessDenied", "Request has expired");
    }
    return null;
  }

  put(key: string, bytes: Buffer, contentType: string): StoredObject {
    const previous = this.objects.get(key);
    const object = { bytes, contentType, etag: md5(bytes), writes: (previous?.writes ?? 0) + 1 };
    const file = this.fileOf(key);
    if (file) {
      writeFileSync(`${file}.tmp`, bytes);
      renameSync(`${file}.tmp`, file);
    }
    this.objects.set(key, object);
    return object;
  }

  /** True when the storage holds the key, with that size when one is given. */
  holds(key: string, size?: number): boolean {
    const object = this.objects.get(key);
    return !!object && (size === undefined || object.bytes.length === size);
  }

  createMultipart(key: string): MultipartUpload {
    const upload: MultipartUpload = {
      id: `mpu-${randomUUID()}`,
      key,
      state: "open",
      parts: new Map(),
    };
    this.multipart.set(upload.id, upload);
    return upload;
  }

  /** A multipart upload the service's records know (seeded) but this storage has not seen. */
  adoptMultipart(id: string, key: string): void {
    if (!this.multipart.has(id)) {
      this.multipart.set(id, { id, key, state: "open", parts: new Map() });
    }
  }

  /** Joins the parts named by the client, each with the ETag its PUT answered. */
  completeMultipart(id: string, parts: { part_number: number; etag: string }[]): StoredObject {
    const upload = this.multipart.get(id);
    if (!upload || upload.state !== "open") throw new HttpError(404, "No such multipart upload");
    const pieces: Buffer[] = [];
    for (const [index, part] of parts.entries()) {
      const stored = upload.parts.get(part.part_number);
      if (part.part_number !== index + 1 || !stored || stored.etag !== part.etag) {
        throw new HttpError(400, `Part ${part.part_number} does not match an uploaded part`);
      }
      pieces.push(stored.bytes);
    }
    upload.state = "completed";
    upload.parts.clear();
    return this.put(upload.key, Buffer.concat(pieces), "application/octet-stream");
  }

  abortMultipart(id: string): void {
    const upload = this.multipart.get(id);
    if (!upload || upload.state !== "open") return;
    upload.state = "aborted";
    upload.parts.clear();
  }

  createStream(uid: string, length: number | null): StreamUpload {
    const stream = { uid, key: `streams/${uid}`, length, received: [], offset: 0, done: false };
    this.streams.set(uid, stream);
    return stream;
  }

  /** What a test reads back: every object with its size, digest and write count. */
  listing() {
    return {
      objects: [...this.objects.entries()].map(([key, o]) => ({
        key,
        size: o.bytes.length,
        sha256: createHash("sha256").update(o.bytes).digest("hex"),
        contentType: o.contentType,
        writes: o.writes,
      })),
      multipart: [...this.multipart.values()].map((u) => ({
        id: u.id,
        key: u.key,
        state: u.state,
      })),
      streams: [...this.streams.values()].map((s) => ({
        uid: s.uid,
        length: s.length,
        offset: s.offset,
        done: s.done,
      })),
    };
  }
}

function s3Error(code: string, message: string): string {
  return `<?xml version="1.0" encoding="UTF-8"?><Error><Code>${code}</Code><Message>${message}</Message></Error>`;
}

const readStorageBody = (req: IncomingMessage) => readBody(req, MAX_STORAGE_BODY_BYTES);

/** The content of the form field "file" of a multipart/form-data body. */
export function formFile(contentType: string, body: Buffer): Buffer | null {
  const boundary = /boundary="?([^";]+)"?/i.exec(contentType)?.[1];
  if (!boundary) return null;
  const delimiter = Buffer.from(`--${boundary}`);
  let start = body.indexOf(delimiter);
  while (start >= 0) {
    const headerStart = start + delimiter.length + 2;
    const headerEnd = body.indexOf("\r\n\r\n", headerStart);
    if (headerEnd < 0) return null;
    const next = body.indexOf(delimiter, headerEnd);
    if (next < 0) return null;
    const headers = body.subarray(headerStart, headerEnd).toString("latin1");
    if (/name="file"/i.test(headers)) return body.subarray(headerEnd + 4, next - 2);
    start = next;
  }
  return null;
}

function answer(
  res: ServerResponse,
  status: number,
  body = "",
  headers: Record<string, string> = {},
): number {
  res.writeHead(status, {
    ...(body ? { "Content-Type": "application/xml" } : {}),
    ...headers,
  });
  res.end(body);
  return status;
}

const TUS_HEADERS = { "Tus-Resumable": "1.0.0" };

/** The album booking's photos are drawn, not stored: the full-size image at its key. */
async function drawnObject(state: ServiceState, key: string) {
  const bytes = await albumPhotoJpeg(state, key);
  return bytes ? { bytes, contentType: "image/jpeg", etag: md5(bytes) } : undefined;
}

/** Serves one storage request; answers the status it sent. */
export async function handleStorageRequest(
  state: ServiceState,
  req: IncomingMessage,
  res: ServerResponse,
  url: URL,
): Promise<number> {
  const storage = state.storage;
  if (storage.delayMs > 0) await new Promise((r) => setTimeout(r, storage.delayMs));
  const key = url.pathname
    .slice(STORAGE_PREFIX.length)
    .split("/")
    .map((segment) => decodeURIComponent(segment))
    .join("/");
  const query = url.searchParams;
  const method = req.method ?? "GET";
  const now = state.clock.now();
  const refuse = (verb: StorageVerb) => {
    const refusal = storage.verify(key, query, verb, now);
    return refusal ? answer(res, 403, refusal) : null;
  };

  const verb = query.get("verb");
  if (method === "PUT" && verb === "part") {
    const refused = refuse("part");
    if (refused) return refused;
    const upload = storage.multipart.get(query.get("upload") ?? "");
    const part = Number(query.get("part"));
    if (!upload || upload.key !== key || upload.state !== "open") {
      return answer(res, 404, s3Error("NoSuchUpload", "The specified upload does not exist."));
    }
    const bytes = await readStorageBody(req);
    const etag = md5(bytes);
    upload.parts.set(part, { bytes, etag });
    return answer(res, 200, "", { ETag: `"${etag}"` });
  }
  if (method === "PUT") {
    const refused = refuse("put");
    if (refused) return refused;
    const bytes = await readStorageBody(req);
    const stored = storage.put(key, bytes, req.headers["content-type"] ?? "");
    return answer(res, 200, "", { ETag: `"${stored.etag}"` });
  }
  if (method === "GET" || (method === "HEAD" && verb === "get")) {
    const refused = refuse("get");
    if (refused) return refused;
    const object = storage.objects.get(key) ?? (await drawnObject(state, key));
    if (!object) return answer(res, 404, s3Error("NoSuchKey", "The specified key does not exist."));
    res.writeHead(200, {
      "Content-Type": object.contentType || "application/octet-stream",
      "Content-Length": String(object.bytes.length),
      ETag: `"${object.etag}"`,
    });
    res.end(method === "HEAD" ? undefined : object.bytes);
    return 200;
  }

  // Videos: the address is a tus 1.0.0 resource, and also takes one form POST.
  const refused = refuse("stream");
  if (refused) return refused;
  const uid = key.startsWith("streams/") ? key.slice("streams/".length) : "";
  const stream = storage.streams.get(uid);
  if (!stream) return answer(res, 404, "", TUS_HEADERS);
  if (method === "HEAD") {
    return answer(res, 200, "", {
      ...TUS_HEADERS,
      "Upload-Offset": String(stream.offset),
      ...(stream.length !== null ? { "Upload-Length": String(stream.length) } : {}),
      "Cache-Control": "no-store",
    });
  }
  if (method === "PATCH") {
    if (req.headers["content-type"] !== "application/offset+octet-stream") {
      return answer(res, 415, "", TUS_HEADERS);
    }
    if (Number(req.headers["upload-offset"]) !== stream.offset) {
      return answer(res, 409, "", TUS_HEADERS);
    }
    const bytes = await readStorageBody(req);
    if (stream.length !== null && stream.offset + bytes.length > stream.length) {
      return answer(res, 413, "", TUS_HEADERS);
    }
    stream.received.push(bytes);
    stream.offset += bytes.length;
    if (stream.offset === stream.length) {
      storage.put(stream.key, Buffer.concat(stream.received), "video/mp4");
      stream.received = [];
      stream.done = true;
    }
    return answer(res, 204, "", { ...TUS_HEADERS, "Upload-Offset": String(stream.offset) });
  }
  if (method === "POST") {
    const body = await readStorageBody(req);
    const file = formFile(req.headers["content-type"] ?? "", body);
    if (!file) return answer(res, 400, s3Error("MalformedPOSTRequest", "No file field"));
    storage.put(stream.key, file, "video/mp4");
    stream.length = file.length;
    stream.offset = file.length;
    stream.done = true;
    return answer(res, 200);
  }
  return answer(res, 405);
}

function getStorage({ state }: RouteContext): RouteAnswer {
  return [200, state.storage.listing()];
}

function getStorageObject({ state, query, res }: RouteContext): RouteAnswer {
  const object = state.storage.objects.get(query.get("key") ?? "");
  if (!object) return [404, { error: "No such object" }];
  res.writeHead(200, { "Content-Type": "application/octet-stream" });
  res.end(object.bytes);
}

function postStorageDelay({ state, body }: RouteContext): RouteAnswer {
  const delayMs = (body as { delayMs?: unknown } | undefined)?.delayMs;
  if (typeof delayMs !== "number" || delayMs < 0) return [400, { error: "Give delayMs" }];
  state.storage.delayMs = delayMs;
  return [200, { delayMs }];
}

/** Control routes: what the storage holds, one object's bytes, and a delay for every request. */
export const storageControlRoutes: RouteFamily = (router) => {
  router.get("/storage", getStorage, { public: true });
  router.get("/storage/object", getStorageObject, { public: true });
  router.post("/storage/delay", postStorageDelay, { public: true });
};
