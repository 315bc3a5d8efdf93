import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";
import { promisify } from "node:util";
import { PAGE_ORIGIN } from "../src/service.ts";
import { api, sessionToken, useKeptService } from "./helpers.ts";

const run = promisify(execFile);
const service = useKeptService();

const SEEDED_PHOTO = "bookings/booking-delivered/events/event-delivered-ceremony/IMG_4001.jpg";

/** Decodes every pixel with libvips; throws when the bytes are not a whole image of that kind. */
async function decode(bytes: Buffer, name: string): Promise<{ width: number; format: string }> {
  const path = join(service.dataDir, name);
  writeFileSync(path, bytes);
  await run("vips", ["avg", path]);
  const width = Number((await run("vipsheader", ["-f", "width", path])).stdout);
  const loader = (await run("vipsheader", ["-f", "vips-loader", path])).stdout.trim();
  return { width, format: loader };
}

describe("media", () => {
  it("serves a seeded gallery photo at /cdn/<key> and in the resize form as a JPEG", async () => {
    const base = service.current.url;
    const direct = await fetch(`${base}/cdn/${SEEDED_PHOTO}`, { headers: { Origin: PAGE_ORIGIN } });
    assert.equal(direct.status, 200);
    assert.equal(direct.headers.get("content-type"), "image/jpeg");
    assert.equal(direct.headers.get("access-control-allow-origin"), PAGE_ORIGIN);
    const image = await decode(Buffer.from(await direct.arrayBuffer()), "direct.jpg");
    assert.match(image.format, /^jpegload/);
    assert.ok(image.width > 0);

    const resized = await fetch(
      `${base}/cdn/cdn-cgi/image/width=300,quality=85,format=auto/${base}/cdn/${SEEDED_PHOTO}`,
    );
    assert.equal(resized.status, 200);
    const small = await decode(Buffer.from(await resized.arrayBuffer()), "resized.jpg");
    assert.match(small.format, /^jpegload/);
    // The network sends the asked width, never the full-size original.
    assert.ok(image.width > 300 && small.width === 300, `${image.width} -> ${small.width}`);

    const missing = await fetch(`${base}/cdn/nothing/here.txt`);
    assert.equal(missing.status, 404);
    await missing.body?.cancel();
  });

  it("gives an uploaded MP4 a thumbnail and a playable link, marked ready", async () => {
    const token = await sessionToken(service.current);
    const clip = await (async () => {
      const path = join(service.dataDir, "clip.mp4");
      await run("ffmpeg", [
        ...["-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=320x240:r=10:d=2"],
        ...["-c:v", "libx264", "-pix_fmt", "yuv420p", "-movflags", "+faststart", path],
      ]);
      return readFileSync(path);
    })();
    const created = await api(service.current, "POST", "/uploads/video/direct-upload", {
      token,
      body: {
        booking_id: "booking-in-selection",
        event_name: "Film",
        upload_type: "edited",
        file: { name: "clip.mp4", size: clip.length, mime_type: "video/mp4" },
      },
    });
    const upload = created.body as {
      upload_url: string;
      stream_uid: string;
      upload_id: string;
      event_id: string;
    };
    const form = new FormData();
    form.append("file", new Blob([clip], { type: "video/mp4" }), "clip.mp4");
    assert.equal((await fetch(upload.upload_url, { method: "POST", body: form })).status, 200);
    await api(service.current, "POST", "/uploads/complete", {
      token,
      body: { upload_id: upload.upload_id, file_count: 1, completed_files: [upload.stream_uid] },
    });
    const gallery = await api(service.current, "GET", `/selections/${upload.event_id}`, { token });
    const file = (gallery.body.edited_files as Record<string, unknown>[]).find(
      (f) => f.stream_uid === upload.stream_uid,
    )!;
    assert.equal(file.media_type, "video");
    assert.equal(file.stream_mp4_ready, true);

    const whole = await fetch(String(file.stream_mp4_url));
    assert.equal(whole.status, 200);
    assert.equal(whole.headers.get("content-type"), "video/mp4");
    assert.deepEqual(Buffer.from(await whole.arrayBuffer()), clip);
    // A player asks for ranges.
    const part = await fetch(String(file.stream_mp4_url), { headers: { Range: "bytes=0-99" } });
    assert.equal(part.status, 206);
    assert.equal(part.headers.get("content-range"), `bytes 0-99/${clip.length}`);
    assert.equal((await part.arrayBuffer()).byteLength, 100);

    const thumbnail = await fetch(
      `${service.current.url}/video/${upload.stream_uid}/thumbnails/thumbnail.jpg?time=1s`,
    );
    assert.equal(thumbnail.status, 200);
    const frame = await decode(Buffer.from(await thumbnail.arrayBuffer()), "thumb.jpg");
    assert.deepEqual(frame, { width: 320, format: frame.format });
    assert.match(frame.format, /^jpegload/);
  });

  it("shows the generated demo video in a seeded gallery", async () => {
    const token = await sessionToken(service.current);
    const gallery = await api(service.current, "GET", "/selections/event-ready-wedding", { token });
    const all = ["files", "edited_files", "extra_files"].flatMap(
      (list) => (gallery.body[list] ?? []) as Record<string, unknown>[],
    );
    const video = all.find((f) => f.media_type === "video");
    assert.ok(video, "a seeded video");
    assert.equal(video.stream_mp4_ready, true);
    const answer = await fetch(String(video.stream_mp4_url), { headers: { Range: "bytes=0-7" } });
    assert.equal(answer.status, 206);
    // An MP4 begins with the size and type of its first box, "ftyp".
    assert.equal(
      Buffer.from(await answer.arrayBuffer())
        .subarray(4, 8)
        .toString("latin1"),
      "ftyp",
    );
  });

  it("plays the catalogue's tracks from the generated demo tune", async () => {
    const token = await sessionToken(service.current);
    const found = await api(
      service.current,
      "GET",
      "/selections/event-ready-wedding/music/search?q=waltz",
      { token },
    );
    const [track] = found.body.tracks as { audioUrl: string }[];
    const answer = await fetch(`${service.current.url}/cdn/${track.audioUrl}`);
    assert.equal(answer.status, 200);
    assert.equal(answer.headers.get("content-type"), "audio/mpeg");
    const bytes = Buffer.from(await answer.arrayBuffer());
    const path = join(service.dataDir, "track.mp3");
    writeFileSync(path, bytes);
    const probe = await run("ffprobe", [
      "-v",
      "error",
      "-show_entries",
      "format=duration",
      "-of",
      "csv=p=0",
      path,
    ]);
    assert.ok(Number(probe.stdout) > 10, probe.stdout);
  });
});
