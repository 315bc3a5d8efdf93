import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { beforeEach, describe, it } from "node:test";
import { api, control, controlHeaders, useService } from "./helpers.ts";

const service = useService();
let token = "";

const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

const sha256 = (bytes: Uint8Array) => createHash("sha256").update(bytes).digest("hex");

async function listing() {
  return (await control(service.current, "GET", "/storage")) as {
    objects: { key: string; size: number; sha256: string; writes: number }[];
    multipart: { id: string; state: string }[];
    streams: { uid: string; offset: number; done: boolean }[];
  };
}

async function presign(files: { name: string; size: number; mime_type: string }[]) {
  const answer = await call("POST", "/uploads/presign", {
    booking_id: "booking-in-selection",
    event_name: "Storage",
    upload_type: "edited",
    files,
  });
  assert.equal(answer.status, 200);
  return answer.body as {
    upload_id: string;
    event_id: string;
    files: { storage_key: string; presigned_url: string }[];
  };
}

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = ((await control(service.current, "POST", "/sessions", {})) as { token: string }).token;
});

describe("storage", () => {
  it("keeps a PUT's bytes, refuses a forged or expired address like object storage", async () => {
    const body = new Uint8Array([1, 2, 3, 250]);
    const { files } = await presign([{ name: "a.jpg", size: 4, mime_type: "image/jpeg" }]);
    const url = files[0].presigned_url;
    const forged = url.replace(/signature=[0-9a-f]/, "signature=z");
    const refused = await fetch(forged, { method: "PUT", body });
    assert.equal(refused.status, 403);
    assert.match(await refused.text(), /SignatureDoesNotMatch/);

    const put = await fetch(url, {
      method: "PUT",
      body,
      headers: { "Content-Type": "image/jpeg" },
    });
    assert.equal(put.status, 200);
    assert.match(put.headers.get("etag") ?? "", /^"[0-9a-f]{32}"$/);
    const [object] = (await listing()).objects;
    assert.deepEqual(
      [object.key, object.size, object.sha256, object.writes],
      [files[0].storage_key, 4, sha256(body), 1],
    );
    const bytes = await fetch(
      `${service.current.url}/__control/storage/object?key=${encodeURIComponent(object.key)}`,
      { headers: controlHeaders(service.current) },
    );
    assert.deepEqual(new Uint8Array(await bytes.arrayBuffer()), body);

    await control(service.current, "POST", "/clock", { advanceMs: 3601_000 });
    const late = await fetch(url, { method: "PUT", body });
    assert.equal(late.status, 403);
    assert.match(await late.text(), /Request has expired/);
    const log = (await control(service.current, "GET", "/log")) as {
      query: Record<string, string>;
    }[];
    assert.ok(log.every((e) => !e.query.signature || e.query.signature === "[redacted]"));
  });

  it("joins multipart parts by their ETags and records the file in its gallery", async () => {
    const first = await presign([{ name: "small.jpg", size: 1, mime_type: "image/jpeg" }]);
    const started = await call("POST", "/uploads/multipart/initiate", {
      event_id: first.event_id,
      upload_type: "edited",
      file: { name: "big.tif", size: 10, mime_type: "image/tiff" },
    });
    const { upload_id, storage_key } = started.body as { upload_id: string; storage_key: string };
    const etags: string[] = [];
    for (const [n, text] of [
      [1, "hello "],
      [2, "world"],
    ] as const) {
      const part = await call("POST", "/uploads/multipart/part-url", {
        upload_id,
        part_number: n,
        storage_key,
      });
      const put = await fetch(part.body.presigned_url, { method: "PUT", body: text });
      etags.push((put.headers.get("etag") ?? "").replaceAll('"', ""));
    }
    const wrong = await call("POST", "/uploads/multipart/complete", {
      upload_id,
      storage_key,
      parts: [
        { part_number: 1, etag: etags[1] },
        { part_number: 2, etag: etags[1] },
      ],
    });
    assert.equal(wrong.status, 400);
    const done = await call("POST", "/uploads/multipart/complete", {
      upload_id,
      storage_key,
      parts: etags.map((etag, i) => ({ part_number: i + 1, etag })),
      file_metadata: { storage_key, file_name: "big.tif" },
    });
    assert.equal(done.status, 200);
    const object = (await listing()).objects.find((o) => o.key === storage_key)!;
    assert.equal(object.sha256, sha256(new TextEncoder().encode("hello world")));
    const gallery = await call("GET", `/selections/${first.event_id}`);
    assert.deepEqual(
      (gallery.body.edited_files as { file_name: string }[]).map((f) => f.file_name),
      ["big.tif"],
    );
    await call("POST", "/uploads/multipart/abort", { upload_id, storage_key });
    assert.equal((await listing()).multipart[0].state, "completed");
  });

  it("aborting an open multipart upload drops its parts", async () => {
    const first = await presign([{ name: "x.jpg", size: 1, mime_type: "image/jpeg" }]);
    const started = await call("POST", "/uploads/multipart/initiate", {
      event_id: first.event_id,
      file: { name: "big.tif", size: 10, mime_type: "image/tiff" },
    });
    assert.equal(
      (await call("POST", "/uploads/multipart/abort", { upload_id: started.body.upload_id }))
        .status,
      204,
    );
    assert.equal((await listing()).multipart[0].state, "aborted");
  });

  it("takes a video as a tus 1.0.0 resource or as one form POST", async () => {
    const video = new Uint8Array(300).map((_, i) => i % 256);
    const create = (size: number) =>
      call("POST", "/uploads/video/direct-upload", {
        booking_id: "booking-in-selection",
        event_name: "Film",
        upload_type: "edited",
        file: { name: "clip.mp4", size, mime_type: "video/mp4" },
      });
    const tus = (await create(video.length)).body as { upload_url: string; stream_uid: string };
    const head = await fetch(tus.upload_url, {
      method: "HEAD",
      headers: { "Tus-Resumable": "1.0.0" },
    });
    assert.equal(head.headers.get("upload-offset"), "0");
    for (const [offset, end] of [
      [0, 200],
      [200, 300],
    ]) {
      const patch = await fetch(tus.upload_url, {
        method: "PATCH",
        headers: {
          "Tus-Resumable": "1.0.0",
          "Upload-Offset": String(offset),
          "Content-Type": "application/offset+octet-stream",
        },
        body: video.slice(offset, end),
      });
      assert.equal(patch.status, 204);
      assert.equal(patch.headers.get("upload-offset"), String(end));
    }
    const form = (await create(video.length)).body as {
      upload_url: string;
      stream_uid: string;
      upload_id: string;
      event_id: string;
    };
    const data = new FormData();
    data.append("file", new Blob([video], { type: "video/mp4" }), "clip.mp4");
    assert.equal((await fetch(form.upload_url, { method: "POST", body: data })).status, 200);
    const objects = (await listing()).objects;
    assert.deepEqual(
      objects.map((o) => [o.key, o.sha256]),
      [
        [`streams/${tus.stream_uid}`, sha256(video)],
        [`streams/${form.stream_uid}`, sha256(video)],
      ],
    );
    await call("POST", "/uploads/complete", {
      upload_id: form.upload_id,
      file_count: 1,
      completed_files: [form.stream_uid],
    });
    const gallery = await call("GET", `/selections/${form.event_id}`);
    assert.deepEqual(
      (gallery.body.edited_files as { file_name: string; media_type: string }[]).map((f) => [
        f.file_name,
        f.media_type,
      ]),
      [["clip.mp4", "video"]],
    );
  });

  it("marks renditions done only when all four reached storage", async () => {
    const { files, event_id, upload_id } = await presign([
      { name: "a.jpg", size: 1, mime_type: "image/jpeg" },
    ]);
    const key = files[0].storage_key;
    await fetch(files[0].presigned_url, { method: "PUT", body: "x" });
    await call("POST", "/uploads/complete", { upload_id, file_count: 1, completed_files: [key] });
    const targets = await call("POST", "/uploads/renditions/presign", { storage_keys: [key] });
    const renditions = targets.body.files[0].renditions as {
      name: string;
      presigned_url: string;
    }[];
    assert.deepEqual(
      renditions.map((r) => r.name),
      ["display", "locked_display", "thumb", "locked_thumb"],
    );
    for (const r of renditions.slice(0, 3))
      await fetch(r.presigned_url, { method: "PUT", body: "r" });
    await call("POST", "/uploads/renditions/complete", { storage_keys: [key] });
    const before = await call("GET", `/selections/${event_id}`);
    assert.equal(before.body.edited_files[0].renditions_version, undefined);
    await fetch(renditions[3].presigned_url, { method: "PUT", body: "r" });
    await call("POST", "/uploads/renditions/complete", { storage_keys: [key] });
    const after = await call("GET", `/selections/${event_id}`);
    assert.equal(after.body.edited_files[0].renditions_version, 1);
    const refreshed = await call("POST", "/uploads/presign/refresh", {
      upload_id,
      storage_key: key,
      size: 1,
      mime_type: "image/jpeg",
    });
    assert.equal(refreshed.body.already_uploaded, true);
  });
});
