import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();
const ALBUM_ID = "album-wedding";
const ALBUM = `/bookings/booking-album-wedding/albums/${ALBUM_ID}`;
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the service's records as sent
type Photo = Record<string, any>;

let token: string;

const get = async (path: string) => {
  const answer = await api(service.current, "GET", `${ALBUM}${path}`, { token });
  assert.equal(answer.status, 200, `${path}: ${JSON.stringify(answer.body)}`);
  return answer.body;
};
const photos = async (): Promise<Photo[]> => (await get("/photos?file_type=edited")).photos;
const statusOf = async (ids: string[]) => {
  const byId = new Map((await photos()).map((p) => [p.photo_id, p.analysis_status]));
  return ids.map((id) => byId.get(id));
};
const analyze = (ids: string[], reanalyze = false) =>
  api(service.current, "POST", `${ALBUM}/analyze`, {
    token,
    body: { selected_photo_ids: ids, reanalyze },
  });
const steer = (body: unknown) =>
  control(service.current, "POST", `/albums/${ALBUM_ID}/analysis`, body);

describe("album photo analysis", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    await control(service.current, "POST", "/seed/album-booking", {});
    token = await sessionToken(service.current);
  });

  it("marks photos pending at once and ready after the set number of polls", async () => {
    await steer({ polls: 3 });
    const ready = (await photos()).filter((p) => p.analysis_status === "ready").slice(0, 2);
    const ids = ready.map((p) => p.photo_id);
    // Analysed photos are left alone unless asked to analyse them again.
    assert.equal((await analyze(ids)).body.queued, 0);
    assert.equal((await analyze(ids, true)).status, 202);
    assert.deepEqual(await statusOf(ids), ["pending", "pending"]);
    assert.deepEqual(await statusOf(ids), ["pending", "pending"]);
    assert.deepEqual(await statusOf(ids), ["ready", "ready"]);
    const [photo] = (await photos()).filter((p) => p.photo_id === ids[0]);
    assert.equal(typeof photo.scene, "string", "analysis fields are back once ready");
  });

  it("leaves photos never analysed without a status, and does not wait for them", async () => {
    await steer({ polls: 2 });
    const never = (await photos()).filter((p) => !("analysis_status" in p));
    assert.equal(never.length, 5);
    const ids = never.map((p) => p.photo_id);
    const query = `/analysis-status?file_type=edited&selected_photo_ids=${ids.join(",")}`;
    const before = await get(query);
    assert.deepEqual(
      [before.not_analyzed, before.pending, before.complete, before.progress_ratio],
      [5, 0, true, 0],
    );
    assert.equal((await analyze(ids)).body.queued, 5);
    const during = await get(query);
    assert.deepEqual([during.not_analyzed, during.pending, during.complete], [0, 5, false]);
    assert.deepEqual(await statusOf(ids), ["ready", "ready", "ready", "ready", "ready"]);
  });

  it("fails the chosen photos as often as asked, then lets a retry succeed", async () => {
    const [a, b] = (await photos()).slice(0, 2).map((p) => p.photo_id);
    await steer({ polls: 1, failing_photo_ids: [a], fail_times: 1 });
    await analyze([a, b], true);
    assert.deepEqual(await statusOf([a, b]), ["failed", "ready"]);
    await analyze([a]);
    assert.deepEqual(await statusOf([a]), ["ready"]);

    await steer({ fail_times: null });
    await analyze([a], true);
    await statusOf([a]);
    await analyze([a]);
    assert.deepEqual(await statusOf([a]), ["failed"], "fails every time");
  });

  it("reports the status from the photos' states", async () => {
    await steer({ polls: 2 });
    const all = await photos();
    const failed = all.filter((p) => p.analysis_status === "failed").map((p) => p.photo_id);
    const pending = all.filter((p) => p.analysis_status === "pending").map((p) => p.photo_id);
    const ready = all.filter((p) => p.analysis_status === "ready").map((p) => p.photo_id);
    // Pending seeded photos have had one poll above; the next ends them.
    const picked = [...failed.slice(0, 1), ...pending.slice(0, 2), ...ready.slice(0, 3)];
    const query = `/analysis-status?file_type=edited&selected_photo_ids=${picked.join(",")}`;
    assert.deepEqual(
      {
        ...(await get(query)),
      },
      {
        total: 6,
        ready: 5,
        failed: 1,
        pending: 0,
        not_analyzed: 0,
        complete: true,
        progress_ratio: 1,
      },
    );
    await analyze(picked.slice(0, 1));
    const status = await get(query);
    assert.deepEqual([status.ready, status.pending, status.complete], [5, 1, false]);
    assert.equal(status.progress_ratio, 0.833);
  });
});

describe("automatic selection", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    await control(service.current, "POST", "/seed/album-booking", {});
    token = await sessionToken(service.current);
  });

  it("picks the best analysed edited photos with a scene breakdown, warning while analysis runs", async () => {
    await steer({ polls: 2 });
    const first = await get("/auto-select?max_pages=10");
    assert.equal(first.selection_count, 30);
    assert.equal(first.photo_ids.length, 30);
    const sceneTotal = Object.values(first.scene_breakdown as Record<string, number>).reduce(
      (a, b) => a + b,
      0,
    );
    assert.equal(sceneTotal, 30);
    assert.match(first.warnings[0], /still in progress/);

    const byId = new Map((await photos()).map((p) => [p.photo_id, p]));
    const chosen = (first.photo_ids as string[]).map((id) => byId.get(id)!);
    for (const photo of chosen) {
      assert.equal(photo.file_type, "edited");
      assert.equal(photo.analysis_status, "ready", photo.photo_id);
      assert.notEqual(photo.album_worthy, false, photo.photo_id);
      assert.ok(!photo.duplicate_cluster_id || photo.duplicate_cluster_best, photo.photo_id);
    }
    const times = chosen.map((p) => p.captured_at);
    assert.deepEqual(times, [...times].sort(), "in story order");

    // The photos list above was the first poll; the second ends the seeded pending photos.
    await photos();
    const after = await get("/auto-select?photo_count=12");
    assert.deepEqual(after.warnings, []);
    assert.equal(after.selection_count, 12);
  });
});
