import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { beforeEach, describe, it } from "node:test";
import { promisify } from "node:util";
import { api, control, sessionToken, useService, useTemporaryDirs } from "./helpers.ts";

const run = promisify(execFile);
const service = useService();
const temporaryDir = useTemporaryDirs();

const BOOKING = "booking-album-wedding";
const ALBUM = `/bookings/${BOOKING}/albums/album-wedding`;
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the service's records as sent
type Photo = Record<string, any>;

let token: string;

async function seed(imageSize: "small" | "full" = "small") {
  return control(service.current, "POST", "/seed/album-booking", { imageSize });
}

async function editedPhotos(): Promise<Photo[]> {
  const answer = await api(service.current, "GET", `${ALBUM}/photos?file_type=edited`, { token });
  assert.equal(answer.status, 200);
  return answer.body.photos;
}

/** Width, height and loader of JPEG bytes, read by libvips after decoding every pixel. */
async function imageOf(bytes: Buffer) {
  const path = join(temporaryDir(), "photo.jpg");
  writeFileSync(path, bytes);
  await run("vips", ["avg", path]);
  const field = async (name: string) => (await run("vipsheader", ["-f", name, path])).stdout.trim();
  const corner = (await run("vips", ["getpoint", path, "0", "0"])).stdout.trim().split(/\s+/);
  return {
    width: Number(await field("width")),
    height: Number(await field("height")),
    loader: await field("vips-loader"),
    corner: corner.map(Number),
  };
}

/** "#rrggbb" as [r, g, b]. */
const rgb = (hex: string) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));

async function fetchImage(url: string) {
  const response = await fetch(url);
  assert.equal(response.status, 200, url);
  assert.equal(response.headers.get("content-type"), "image/jpeg");
  return imageOf(Buffer.from(await response.arrayBuffer()));
}

describe("the album booking", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    token = await sessionToken(service.current);
  });

  it("holds 300 edited photos across three collections as the album tools read them", async () => {
    const seeded = (await seed()) as { eventIds: string[] };
    assert.equal(seeded.eventIds.length, 3);
    const photos = await editedPhotos();
    assert.equal(photos.length, 300);
    assert.deepEqual(
      [...new Set(photos.map((p) => p.event_id))].sort(),
      [...seeded.eventIds].sort(),
    );
    const orientations = new Set(photos.map((p) => p.orientation));
    assert.deepEqual([...orientations].sort(), ["landscape", "portrait", "square"]);
    assert.deepEqual(
      photos.filter((p) => p.width < 1000).map((p) => [p.width, p.file_name]),
      [[700, "ALB_0008_edit.jpg"]],
    );
    const times = photos.map((p) => Date.parse(p.captured_at));
    assert.deepEqual(
      times,
      [...times].sort((a, b) => a - b),
      "capture order",
    );
    assert.ok(times.at(-1)! - times[0] > 10 * 3600_000, "across the day");
    assert.deepEqual(
      photos.map((p) => p.sequence),
      photos.map((_, i) => i),
    );
    assert.equal(photos.filter((p) => p.client_selected).length, 45);

    const byStatus = (status: string) => photos.filter((p) => p.analysis_status === status);
    assert.ok(byStatus("pending").length > 0 && byStatus("failed").length > 0);
    for (const photo of byStatus("pending")) assert.equal(photo.scene, undefined);
    for (const photo of byStatus("ready")) {
      assert.ok(photo.emotion_score >= 0 && photo.emotion_score <= 100, photo.photo_id);
      assert.equal(typeof photo.scene, "string");
      assert.equal(typeof photo.description, "string");
      assert.equal(typeof photo.hero, "boolean");
      assert.equal(photo.face_boxes.length, photo.face_count);
    }
    const ready = byStatus("ready");
    assert.ok(ready.some((p) => p.album_worthy === false && p.cull_reason));
    assert.ok(ready.some((p) => p.couple_present) && ready.some((p) => !p.couple_present));
    assert.ok(ready.some((p) => p.quality_warnings.includes("low_resolution")));
    const clusters = new Map<string, Photo[]>();
    for (const photo of photos.filter((p) => p.duplicate_cluster_id)) {
      clusters.set(photo.duplicate_cluster_id, [
        ...(clusters.get(photo.duplicate_cluster_id) ?? []),
        photo,
      ]);
    }
    assert.ok(clusters.size > 0);
    for (const [id, members] of clusters) {
      assert.equal(members.length, members[0].duplicate_cluster_size, id);
      assert.equal(members.filter((p) => p.duplicate_cluster_best).length, 1, id);
    }

    const events = await api(service.current, "GET", `/bookings/${BOOKING}/events`, { token });
    // Each collection offers its edited photos to an album.
    assert.deepEqual(
      (events.body as { album_photo_count: number }[]).map((e) => e.album_photo_count),
      [100, 100, 100],
    );
    const delivered = await api(service.current, "GET", "/bookings/booking-delivered/events", {
      token,
    });
    // Two edited photos and a film: the film is no album photo.
    assert.equal(delivered.body[0].album_photo_count, 2);
  });

  it("leaves the albums already seeded in place", async () => {
    await seed();
    await seed();
    const albums = (await control(service.current, "GET", "/data/albums")) as Photo[];
    const ids = albums.map((a) => a.album_id);
    assert.ok(ids.includes("album-delivered") && ids.includes("album-party-empty"));
    assert.equal(ids.filter((id) => id === "album-wedding").length, 1);
  });

  it("draws each photo as a JPEG at a tenth of its size, in the resize form and in storage", async () => {
    await seed("small");
    const photos = await editedPhotos();
    const portrait = photos.find((p) => p.orientation === "portrait")!;
    const base = service.current.url;
    const direct = await fetchImage(`${base}/cdn/${portrait.storage_key}`);
    assert.deepEqual([direct.width, direct.height, direct.loader], [400, 600, "jpegload"]);
    // The flat colour is the photo's palette colour, up to JPEG's rounding.
    rgb(portrait.color_palette[0]).forEach((channel, i) =>
      assert.ok(
        Math.abs(direct.corner[i] - channel) <= 6,
        `${direct.corner} ~ ${portrait.color_palette[0]}`,
      ),
    );
    const resized = await fetchImage(
      `${base}/cdn/cdn-cgi/image/width=100,quality=85,format=auto/${base}/cdn/${portrait.storage_key}`,
    );
    assert.deepEqual([resized.width, resized.height], [100, 150]);

    const small = photos.find((p) => p.width === 700)!;
    const urls = await api(service.current, "POST", `${ALBUM}/download-urls`, {
      token,
      body: { storage_keys: [small.export_storage_key] },
    });
    const low = await fetchImage(urls.body.urls[0].presigned_url);
    const byId = await api(service.current, "POST", `${ALBUM}/download-urls`, {
      token,
      body: { photo_ids: [small.photo_id] },
    });
    assert.equal(byId.body.urls[0].storage_key, small.export_storage_key, "the edited copy");
    assert.equal(low.width, 70);
    // JPEG planes are even: the height is the nearest even number to 46.6.
    assert.ok(Math.abs(low.height - 46.6) <= 1.5, String(low.height));
  });

  it("draws a bench photo at its full 6000 × 4000", async () => {
    await seed("full");
    const photo = (await editedPhotos()).find((p) => p.orientation === "landscape")!;
    const image = await fetchImage(`${service.current.url}/cdn/${photo.storage_key}`);
    assert.deepEqual([image.width, image.height], [6000, 4000]);
  });
});
