import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, sessionToken, useService } from "./helpers.ts";

const service = useService();
const BOOKING = "/bookings/booking-delivered";
const ALBUM = `${BOOKING}/albums/album-delivered`;
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- the service's records as sent
type Rec = Record<string, any>;

let token: string;
const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

describe("seeded album drafts", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    token = await sessionToken(service.current);
  });

  it("come in the spreads format, and in the sections and photo-order forms of older albums", async () => {
    const draft = (await call("GET", ALBUM)).body;
    const photoIds = new Set(draft.photos.map((p: Rec) => p.photo_id));
    assert.equal(draft.album.cover.layout, "cover_full_bleed");
    assert.equal(draft.album.back_cover.layout, "cover_matted");
    assert.deepEqual(draft.album.unused_photo_ids, []);
    for (const spread of draft.album.spreads as Rec[]) {
      assert.equal(typeof spread.key, "string");
      for (const page of [spread.left, spread.right]) {
        assert.equal(typeof page.layout, "string");
        for (const slot of page.slots) assert.ok(photoIds.has(slot.photo_id), slot.photo_id);
      }
    }

    const sections = (await call("GET", `${BOOKING}/albums/album-delivered-sections`)).body;
    assert.equal(sections.album.spreads, undefined);
    assert.deepEqual(
      sections.album.sections.map((s: Rec) => s.photo_ids.length),
      [6, 1],
    );
    const legacy = (await call("GET", `${BOOKING}/albums/album-delivered-legacy`)).body;
    assert.equal(legacy.album.photo_order.length, 4);
    assert.equal(legacy.album.spreads ?? legacy.album.sections, undefined);
  });

  it("give every album summary the full address of its cover photo", async () => {
    const { albums } = (await call("GET", `${BOOKING}/albums`)).body as { albums: Rec[] };
    const cover = albums.find((a) => a.album_id === "album-delivered")!.cover_photo_url;
    assert.equal(
      cover,
      `${service.current.url}/cdn/bookings/booking-delivered/events/event-delivered-ceremony/IMG_4001.jpg`,
    );
    const legacyCover = albums.find((a) => a.album_id === "album-delivered-legacy")!;
    assert.match(legacyCover.cover_photo_url, /\/cdn\/.*event-delivered-party\/IMG_4002\.jpg$/);
    assert.equal(albums.find((a) => a.album_id === "album-party-empty")!.cover_photo_url, null);
  });
});

describe("the demo's album booking", () => {
  it("opens with its album laid out from the client's 45 picks", async () => {
    await control(service.current, "POST", "/reset", { fixture: "demo" });
    token = await sessionToken(service.current);
    const path = "/bookings/booking-album-wedding/albums/album-wedding";
    const draft = (await call("GET", path)).body;
    assert.equal(draft.quality_status, "ok");
    assert.equal(draft.photos.length, 45);
    const placed = new Set([
      draft.album.cover.photo_id,
      draft.album.back_cover.photo_id,
      ...draft.album.spreads.flatMap((s: Rec) =>
        [s.left, s.right].flatMap((p: Rec) => p.slots.map((slot: Rec) => slot.photo_id)),
      ),
      ...draft.album.unused_photo_ids,
    ]);
    assert.deepEqual([...placed].sort(), draft.photos.map((p: Rec) => p.photo_id).sort());
    const { albums } = (await call("GET", "/bookings/booking-album-wedding/albums")).body;
    assert.match(albums[0].cover_photo_url, /\/cdn\/bookings\/booking-album-wedding\/.*\.jpg$/);
  });
});

describe("album versions", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    token = await sessionToken(service.current);
  });

  it("count spreads and photos from the layout saved with them, whatever its form", async () => {
    const current = (await call("GET", ALBUM)).body.album;
    const sections = (await call("GET", `${BOOKING}/albums/album-delivered-sections`)).body.album;
    const legacy = (await call("GET", `${BOOKING}/albums/album-delivered-legacy`)).body.album;
    const cases = [
      // Two spreads; photos f1 to f4, f2 twice and the back cover's f4 counted once.
      { album: current, spreads: 2, photos: 4, cover: "event-delivered-ceremony-f1" },
      // Sections of 6 and 1 photos: two spreads and one.
      { album: sections, spreads: 3, photos: 7, cover: "event-delivered-ceremony-f1" },
      { album: legacy, spreads: 1, photos: 4, cover: "event-delivered-party-f2" },
    ];
    for (const { album, spreads, photos, cover } of cases) {
      const created = await call("POST", `${ALBUM}/versions`, {
        album,
        reason: "before_regenerate",
      });
      assert.equal(created.status, 201);
      const version = created.body.version;
      assert.deepEqual(
        [version.spread_count, version.photo_count, version.cover_photo_id],
        [spreads, photos, cover],
      );
      // No label given: the page names it after its reason.
      assert.equal(version.label, null);
      assert.equal(version.album, undefined, "the list form leaves the album out");
      const read = (await call("GET", `${ALBUM}/versions/${version.version_id}`)).body.version;
      assert.deepEqual(read.album, album);
    }
    const { versions } = (await call("GET", `${ALBUM}/versions`)).body;
    assert.deepEqual(
      versions.map((v: Rec) => v.reason),
      ["generated", "before_regenerate", "before_regenerate", "before_regenerate"],
    );
    const labelled = await call("POST", `${ALBUM}/versions`, {
      album: current,
      reason: "manual",
      label: "Mine",
    });
    assert.equal(labelled.body.version.label, "Mine");
  });

  it("refuse a version without a layout", async () => {
    assert.equal(
      (await call("POST", `${ALBUM}/versions`, { album: [1], reason: "manual" })).status,
      400,
    );
  });
});

describe("album controls", () => {
  beforeEach(async () => {
    await control(service.current, "POST", "/reset", { fixture: "base" });
    token = await sessionToken(service.current);
  });

  it("add the client's comments and approval to the proofing the page reads", async () => {
    const added = (await control(service.current, "POST", "/albums/album-delivered/comments", {
      body: "Swap the cover please",
      spread_key: "spread-2",
      spread_index: 1,
      author_name: "Maria Santos",
    })) as Rec;
    await control(service.current, "POST", "/albums/album-delivered/approval", {
      status: "approved",
      note: "Lovely",
      by_name: "Maria Santos",
    });
    const proofing = (await call("GET", `${ALBUM}/proofing`)).body;
    assert.deepEqual(
      proofing.comments.map((c: Rec) => [c.id, c.status, c.kind]),
      [
        ["comment-1", "open", "photo"],
        [added.id, "open", "spread"],
      ],
    );
    assert.deepEqual(
      [proofing.approval.status, proofing.approval.note, proofing.approval.by_name],
      ["approved", "Lovely", "Maria Santos"],
    );
    const summary = (await call("POST", `${ALBUM}/proofing/summary`)).body;
    assert.equal(summary.tasks.length, 2);
  });

  it("read back the editor's actions and its last save as sent", async () => {
    const never = await fetch(`${service.current.url}/__control/albums/album-delivered/last-put`, {
      headers: { "X-Control-Secret": service.current.controlSecret },
    });
    assert.equal(never.status, 404);
    await never.body?.cancel();

    await call("POST", `${ALBUM}/editor-actions`, { actions: [{ type: "swap" }] });
    await call("POST", `${ALBUM}/editor-actions`, {
      actions: [{ type: "undo" }, { type: "lock" }],
    });
    const { actions } = (await control(
      service.current,
      "GET",
      "/albums/album-delivered/editor-actions",
    )) as Rec;
    assert.deepEqual(
      actions.map((a: Rec) => a.action.type),
      ["swap", "undo", "lock"],
    );

    const first = { album: { spreads: [], title: "One" }, photos: [] };
    const second = { album: { spreads: [], title: "Two" }, photos: [], layout_final: true };
    await call("PUT", ALBUM, first);
    await call("PUT", ALBUM, second);
    const last = (await control(service.current, "GET", "/albums/album-delivered/last-put")) as Rec;
    assert.deepEqual(last.body, second);
  });

  it("delay or fail the save like any route: a delayed save lands, a failed one does not", async () => {
    const path = "/bookings/booking-delivered/albums/album-delivered";
    await control(service.current, "POST", "/faults", {
      method: "PUT",
      path,
      delayMs: 300,
      times: 1,
    });
    await control(service.current, "POST", "/faults", {
      method: "PUT",
      path,
      status: 500,
      times: 1,
    });
    const started = Date.now();
    const delayed = await call("PUT", ALBUM, { album: { spreads: [], title: "Slow" }, photos: [] });
    assert.equal(delayed.status, 200);
    assert.ok(Date.now() - started >= 300);
    const failed = await call("PUT", ALBUM, { album: { spreads: [], title: "Lost" }, photos: [] });
    assert.equal(failed.status, 500);
    const last = (await control(service.current, "GET", "/albums/album-delivered/last-put")) as Rec;
    assert.equal(last.body.album.title, "Slow");
  });

  it("learn the studio's style from its saved layouts", async () => {
    const style = (await call("GET", `${BOOKING}/album-style`)).body;
    // The seeded album: single_full_bleed twice, collage_2_vertical and single_matted once.
    assert.deepEqual(style.template_affinity, {
      single_full_bleed: 0.5,
      collage_2_vertical: 0.25,
      single_matted: 0.25,
    });
    assert.deepEqual(style.weights, { hero: 0.75, storytelling: 0.25 });
    assert.equal(style.ready, true);
  });
});
