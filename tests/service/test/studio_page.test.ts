import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, useService } from "./helpers.ts";

const service = useService();
let token = "";

const call = (method: string, path: string, body?: unknown) =>
  api(service.current, method, path, { token, body });

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = ((await control(service.current, "POST", "/sessions", {})) as { token: string }).token;
});

interface Item {
  mediaType: string;
  storageKey?: string;
  streamUid?: string;
  streamStatus?: string;
  streamMp4Ready?: boolean;
  isHero?: boolean;
  isBand?: boolean;
  [field: string]: unknown;
}

const photo = (n: number, extra: Partial<Item> = {}): Item => ({
  mediaType: "image",
  storageKey: `portfolio/user-ana/work-${n}.jpg`,
  sortOrder: n,
  ...extra,
});

describe("studio page videos", () => {
  const createVideo = async (size: number) => {
    const answer = await call("POST", "/me/portfolio/video/direct-upload", {
      file: { name: "reel.mp4", size, mime_type: "video/mp4" },
    });
    assert.equal(answer.status, 200);
    return answer.body as { upload_url: string; stream_uid: string };
  };

  it("takes a video resumably and as one form, and shows it ready once its bytes arrived", async () => {
    const video = new Uint8Array(300).map((_, i) => i % 256);
    const tus = await createVideo(video.length);
    const patch = await fetch(tus.upload_url, {
      method: "PATCH",
      headers: {
        "Tus-Resumable": "1.0.0",
        "Upload-Offset": "0",
        "Content-Type": "application/offset+octet-stream",
      },
      body: video,
    });
    assert.equal(patch.status, 204);
    const simple = await createVideo(video.length);
    const form = new FormData();
    form.append("file", new Blob([video], { type: "video/mp4" }), "reel.mp4");
    assert.equal((await fetch(simple.upload_url, { method: "POST", body: form })).status, 200);

    const waiting = await createVideo(10);
    const items = [tus, simple, waiting].map((v, i) => ({
      mediaType: "video",
      streamUid: v.stream_uid,
      streamStatus: "pending_upload",
      sortOrder: i,
    }));
    assert.equal((await call("PUT", "/me/portfolio", { portfolioPhotos: items })).status, 200);
    const page = (await call("GET", "/me/portfolio")).body as { portfolioPhotos: Item[] };
    assert.deepEqual(
      page.portfolioPhotos.map((i) => [i.streamStatus, i.streamMp4Ready === true]),
      [
        ["ready", true],
        ["ready", true],
        ["pending_upload", false],
      ],
    );
    const mp4 = await fetch(String(page.portfolioPhotos[0].streamMp4Url));
    assert.equal(mp4.status, 200);
  });

  it("sends its threshold from the service's settings", async () => {
    await control(service.current, "POST", "/config", { portfolioTusThresholdBytes: 4096 });
    const answer = await call("POST", "/me/portfolio/video/direct-upload", {
      file: { name: "reel.mp4", size: 10, mime_type: "video/mp4" },
    });
    assert.equal(answer.body.tus_threshold_bytes, 4096);
  });
});

describe("saving the studio page", () => {
  it("keeps up to 14 items, so a page over its usual 12 still saves", async () => {
    const fourteen = Array.from({ length: 14 }, (_, n) => photo(n));
    assert.equal((await call("PUT", "/me/portfolio", { portfolioPhotos: fourteen })).status, 200);
    const fifteen = [...fourteen, photo(14)];
    assert.equal((await call("PUT", "/me/portfolio", { portfolioPhotos: fifteen })).status, 400);
    const page = (await call("GET", "/me/portfolio")).body as { portfolioPhotos: Item[] };
    assert.equal(page.portfolioPhotos.length, 14);
  });

  const refused: [string, Record<string, unknown>, number][] = [
    [
      "two heroes",
      { portfolioPhotos: [photo(0, { isHero: true }), photo(1, { isHero: true })] },
      400,
    ],
    [
      "two bands",
      { portfolioPhotos: [photo(0, { isBand: true }), photo(1, { isBand: true })] },
      400,
    ],
    ["a focal point outside 0..1", { portfolioPhotos: [photo(0, { heroFocalX: 1.2 })] }, 400],
    ["a zoom above 3", { portfolioPhotos: [photo(0, { bandFocalScale: 3.5 })] }, 400],
    ["a zoom below 1", { portfolioPhotos: [photo(0, { heroFocalScale: 0.5 })] }, 400],
    ["an unknown media type", { portfolioPhotos: [{ ...photo(0), mediaType: "audio" }] }, 400],
    [
      "another studio's file",
      { portfolioPhotos: [{ mediaType: "image", storageKey: "portfolio/user-ben/a.jpg" }] },
      403,
    ],
    [
      "a stream it never made",
      { portfolioPhotos: [{ mediaType: "video", streamUid: "stream-elsewhere" }] },
      403,
    ],
    ["an unknown theme", { theme: "neon" }, 400],
    ["a tagline over 200 characters", { tagline: "t".repeat(201) }, 400],
    ["a studio name over 120 characters", { studioName: "n".repeat(121) }, 400],
    ["a bio over 2,000 characters", { bio: "b".repeat(2001) }, 400],
    ["an unknown section", { pageSections: [{ key: "shop", visible: true }] }, 400],
    ["another studio's logo", { logoUrl: "portfolio/user-ben/logo/x.png" }, 403],
  ];
  for (const [what, body, status] of refused) {
    it(`refuses ${what} and keeps the page as it was`, async () => {
      const before = (await call("GET", "/me/portfolio")).body;
      const answer = await call("PUT", "/me/portfolio", body);
      assert.equal(answer.status, status);
      assert.deepEqual((await call("GET", "/me/portfolio")).body, before);
    });
  }

  it("takes photos of the studio's own delivered galleries", async () => {
    const key = "bookings/booking-delivered/events/event-delivered-ceremony/IMG_4001_edit.jpg";
    const answer = await call("PUT", "/me/portfolio", {
      portfolioPhotos: [{ mediaType: "image", storageKey: key, sortOrder: 0 }],
      theme: "dark",
      tagline: "t".repeat(200),
    });
    assert.equal(answer.status, 200);
    assert.equal(answer.body.theme, "dark");
  });
});

describe("the studio page's inquiry fields", () => {
  it("reads Get in Touch and the page's address from lead capture", async () => {
    assert.equal((await call("PATCH", "/lead-capture", { inquiryEnabled: false })).status, 200);
    const page = (await call("GET", "/me/portfolio")).body;
    assert.equal(page.inquiryEnabled, false);
    assert.equal(page.inquirySlug, "north-light");
    const saved = await call("PUT", "/me/portfolio", { inquiryEnabled: true, inquirySlug: "x" });
    assert.equal(saved.body.inquiryEnabled, false);
    assert.equal(saved.body.inquirySlug, "north-light");
  });
});

describe("studio logos", () => {
  it("takes PNG and JPEG logos and refuses SVG", async () => {
    for (const [type, status] of [
      ["image/png", 200],
      ["image/jpeg", 200],
      ["image/svg+xml", 400],
      ["image/webp", 400],
    ] as const) {
      const answer = await call("POST", "/me/portfolio/logo/presign", { contentType: type });
      assert.equal(answer.status, status, type);
    }
  });
});
