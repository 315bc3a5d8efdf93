import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();
const ALBUM_ID = "album-wedding";
const ALBUM = `/bookings/booking-album-wedding/albums/${ALBUM_ID}`;
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the service's records as sent
type Rec = Record<string, any>;

/** Slot names of the page and cover templates, in order, as the page lays them out. */
const TEMPLATE_SLOTS: Record<string, string[]> = {
  cover_full_bleed: ["main"],
  cover_matted: ["main"],
  single_full_bleed: ["main"],
  single_matted: ["main"],
  panorama_spread: ["main"],
  collage_2_vertical: ["top", "bottom"],
  collage_2_horizontal: ["left", "right"],
  portrait_diptych: ["left_portrait", "right_portrait"],
  portrait_triptych: ["left", "center", "right"],
  collage_1_over_2: ["top", "bottom_left", "bottom_right"],
  collage_4_grid: ["top_left", "top_right", "bottom_left", "bottom_right"],
  span_2_2_left: ["hero", "l1", "l2"],
  span_2_2_right: ["r1", "r2"],
};

let token: string;

async function editedPhotos(): Promise<Rec[]> {
  const answer = await api(service.current, "GET", `${ALBUM}/photos?file_type=edited`, { token });
  return answer.body.photos;
}

async function start(ids: string[], maxPages = 20) {
  return api(service.current, "POST", `${ALBUM}/generate`, {
    token,
    body: {
      selected_photo_ids: ids,
      max_pages: maxPages,
      album_size: { preset: "12x12", width_in: 12, height_in: 12, orientation: "square" },
      options: { prefer_spreads: true, include_cover: true, style: "classic" },
      wait_for_analysis: false,
      async: true,
    },
  });
}

const poll = async (jobId: string) =>
  (await api(service.current, "GET", `${ALBUM}/generate/jobs/${jobId}`, { token })).body;

async function pollToEnd(jobId: string): Promise<{ statuses: string[]; job: Rec }> {
  const statuses: string[] = [];
  for (let i = 0; i < 20; i += 1) {
    const job = await poll(jobId);
    statuses.push(job.status);
    if (job.status !== "queued" && job.status !== "running") return { statuses, job };
  }
  throw new Error(`job never ended: ${statuses.join(" ")}`);
}

const steerJobs = (body: unknown) =>
  control(service.current, "POST", `/albums/${ALBUM_ID}/jobs`, body);

const pages = (album: Rec) => album.spreads.flatMap((s: Rec) => [s.left, s.right]);
const slotPhotoIds = (album: Rec): string[] => [
  album.cover.photo_id,
  album.back_cover.photo_id,
  ...pages(album).flatMap((p: Rec) => p.slots.map((s: Rec) => s.photo_id)),
];

describe("album layout jobs", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    await control(service.current, "POST", "/seed/album-booking", {});
    token = await sessionToken(service.current);
  });

  it("go queued, running, completed with a spreads-format album within its limits", async () => {
    const chosen = (await editedPhotos()).slice(0, 120).map((p) => p.photo_id);
    const started = await start(chosen, 20);
    assert.equal(started.status, 202);
    const { statuses, job } = await pollToEnd(started.body.job_id);
    assert.deepEqual(statuses, ["queued", "running", "completed"]);
    const album = job.album as Rec;

    assert.ok(album.spreads.length <= 10, "20 pages make at most 10 spreads");
    assert.equal(album.page_budget.max_pages, 20);
    assert.equal(album.quality_status, "pending");
    for (const [at, spread] of (album.spreads as Rec[]).entries()) {
      assert.equal(spread.spread_index, at);
      assert.deepEqual(spread.page_numbers, [2 * at + 2, 2 * at + 3]);
      for (const page of [spread.left, spread.right]) {
        const slots = TEMPLATE_SLOTS[page.layout];
        assert.ok(slots, `known template ${page.layout}`);
        assert.ok(page.slots.length <= slots.length, page.layout);
        page.slots.forEach((slot: Rec, i: number) => {
          assert.equal(slot.slot, slots[i]);
          const { x, y, w, h } = slot.crop;
          assert.ok(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1.0001 && y + h <= 1.0001);
        });
      }
    }
    const placed = slotPhotoIds(album);
    const distinct = new Set(placed.filter((id) => id !== album.spreads[0].left.slots[0].photo_id));
    assert.equal(
      distinct.size + 1,
      placed.length - 1,
      "each photo placed once (the panorama twice)",
    );
    assert.deepEqual(
      [...(album.unused_photo_ids as string[])].sort(),
      chosen.filter((id) => !placed.includes(id)).sort(),
    );
    assert.ok(album.unused_photo_ids.length > 0, "120 photos overflow 20 pages");
    assert.deepEqual(
      new Set(job.photos.map((p: Rec) => p.photo_id)),
      new Set(chosen),
      "the photos of the layout",
    );

    const [panorama, split, spanning, matted] = album.spreads as Rec[];
    assert.deepEqual(
      [panorama.left.layout, panorama.right.layout],
      ["panorama_spread", "panorama_spread"],
    );
    assert.equal(panorama.left.slots[0].photo_id, panorama.right.slots[0].photo_id);
    assert.deepEqual(
      [split.left.layout, split.right.layout],
      ["panorama_spread", "panorama_spread"],
    );
    assert.notEqual(split.left.slots[0].photo_id, split.right.slots[0].photo_id);
    assert.deepEqual(
      [spanning.left.layout, spanning.right.layout],
      ["span_2_2_left", "span_2_2_right"],
    );
    assert.equal(matted.left.layout, "single_matted");
    assert.equal(album.cover.layout, "cover_full_bleed");
    assert.equal(album.back_cover.layout, "cover_matted");
    assert.equal(album.cover_photo_id, album.cover.photo_id);
  });

  it("warns about portraits cropped into wide frames", async () => {
    const all = await editedPhotos();
    const portraits = all.filter((p) => p.orientation === "portrait").slice(0, 5);
    const landscape = all.find((p) => p.orientation === "landscape")!;
    // The landscape goes on the cover; four pages leave the two panorama spreads to portraits.
    const started = await start(
      [landscape, ...portraits].map((p) => p.photo_id),
      4,
    );
    const { job } = await pollToEnd(started.body.job_id);
    const nameOf = new Map(portraits.map((p) => [p.photo_id, p.file_name]));
    const expected = (job.album.spreads as Rec[]).flatMap((spread, i) =>
      [...new Set([spread.left, spread.right].map((page) => page.slots[0]?.photo_id))]
        .filter((id) => nameOf.has(id))
        .map(
          (id) =>
            `Portrait photo ${nameOf.get(id)} is cropped to fit a wide frame on spread ${i + 1}.`,
        ),
    );
    assert.equal(expected.length, 3);
    assert.deepEqual(started.body.warnings, expected);
  });

  it("store the completed album as the draft, pending its quality review, which a control ends", async () => {
    const chosen = (await editedPhotos()).slice(0, 30).map((p) => p.photo_id);
    const started = await start(chosen);
    const { job } = await pollToEnd(started.body.job_id);
    const draft = (await api(service.current, "GET", ALBUM, { token })).body;
    assert.equal(draft.quality_status, "pending");
    assert.deepEqual(draft.album, job.album);
    assert.equal(draft.generated_at, job.album.generated_at);

    await control(service.current, "POST", `/albums/${ALBUM_ID}/quality`, { status: "improved" });
    const improved = (await api(service.current, "GET", ALBUM, { token })).body;
    assert.equal(improved.quality_status, "improved");
    assert.deepEqual(
      pages(improved.improved_album).map((p: Rec) => p.layout === "single_matted"),
      pages(improved.album).map(() => false),
    );
    await api(service.current, "DELETE", `${ALBUM}/improvement`, { token });
    assert.equal((await api(service.current, "GET", ALBUM, { token })).body.improved_album, null);

    await control(service.current, "POST", `/albums/${ALBUM_ID}/quality`, { status: "ok" });
    assert.equal((await api(service.current, "GET", ALBUM, { token })).body.quality_status, "ok");
  });

  for (const [fault, ending] of [
    ["failed", { status: "failed", error: /could not place/ }],
    ["cancelled", { status: "failed", error: /cancelled/i }],
  ] as const) {
    it(`end ${fault} when told to`, async () => {
      await steerJobs({ fault });
      const started = await start([(await editedPhotos())[0].photo_id]);
      const { statuses, job } = await pollToEnd(started.body.job_id);
      assert.deepEqual(statuses, ["queued", "running", ending.status]);
      assert.match(job.error, ending.error);
      assert.equal(job.album, undefined);
      assert.equal((await api(service.current, "GET", ALBUM, { token })).status, 404);
    });
  }

  it("run without end, until cancelled", async () => {
    await steerJobs({ fault: "endless" });
    const started = await start([(await editedPhotos())[0].photo_id]);
    for (let i = 0; i < 8; i += 1) await poll(started.body.job_id);
    assert.equal((await poll(started.body.job_id)).status, "running");
    const cancel = await api(service.current, "POST", `${ALBUM}/cancel`, {
      token,
      body: { selected_photo_ids: [], generate_job_id: started.body.job_id },
    });
    assert.equal(cancel.body.cancelled, 1);
    const job = await poll(started.body.job_id);
    assert.deepEqual([job.status, job.error], ["failed", "Album generation cancelled"]);
  });

  it("lose the start answer to a gateway time-out, yet finish and store the draft", async () => {
    await steerJobs({ fault: "504" });
    const chosen = (await editedPhotos()).slice(0, 10).map((p) => p.photo_id);
    const started = await start(chosen);
    assert.equal(started.status, 504);
    const draft = await api(service.current, "GET", ALBUM, { token });
    assert.equal(draft.status, 200);
    assert.equal(draft.body.quality_status, "pending");
  });

  it("lay out a very small choice on the covers and inside too", async () => {
    for (const count of [1, 2]) {
      const chosen = (await editedPhotos()).slice(0, count).map((p) => p.photo_id);
      const { job } = await pollToEnd((await start(chosen)).body.job_id);
      const inside = pages(job.album).flatMap((p: Rec) => p.slots.map((s: Rec) => s.photo_id));
      assert.deepEqual([...new Set(inside)].sort(), [...chosen].sort(), `${count} photos`);
      assert.deepEqual(job.album.unused_photo_ids, []);
    }
  });

  it("refuse more than 200 photos and unknown ones", async () => {
    const ids = (await editedPhotos()).map((p) => p.photo_id);
    const tooMany = await start(ids.slice(0, 201));
    assert.deepEqual([tooMany.status, tooMany.body.code], [400, "TOO_MANY_PHOTOS"]);
    const unknown = await start(["nope"]);
    assert.deepEqual(unknown.body.missing_photo_ids, ["nope"]);
  });
});
