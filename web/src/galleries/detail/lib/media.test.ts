import { describe, expect, it } from "vitest";
import {
  DRAWER_OPEN_PX,
  downloadItemsOf,
  drawerDragHeight,
  drawerReleaseHeight,
  hoverLoopSeconds,
  isVideoProcessing,
} from "./media";

describe("hover preview loop", () => {
  it.each([
    [600, 6],
    [300, 3],
    [480, 4.8],
    [10, 3],
    [0, 6],
    [null, 6],
    [Number.NaN, 6],
    [Number.POSITIVE_INFINITY, 6],
  ])("a video of %s s loops %s s", (duration, loop) => {
    expect(hoverLoopSeconds(duration)).toBeCloseTo(loop);
  });
});

describe("video state", () => {
  it.each([
    [{ file_name: "a.mp4", stream_uid: "u", stream_status: "inprogress" }, true],
    [{ file_name: "a.mp4", stream_uid: "u", stream_status: "ready" }, false],
    [{ file_name: "a.mp4" }, false],
    [{ file_name: "a.jpg", stream_uid: "u" }, false],
  ])("%j is processing: %s", (file, processing) => {
    expect(isVideoProcessing(file)).toBe(processing);
  });
});

describe("download items", () => {
  it("skips videos without a ready MP4 link and keeps photos by their stored file", () => {
    const { items, skipped } = downloadItemsOf([
      { file_name: "a.jpg", storage_key: "k/a.jpg" },
      { file_name: "v.mp4", media_type: "video", stream_mp4_ready: false, stream_mp4_url: "x" },
      { file_name: "w.mp4", media_type: "video", stream_mp4_url: "http://v/w.mp4" },
      { file_name: "x.mp4", media_type: "video" },
    ]);
    expect(items.map((i) => i.file_name)).toEqual(["a.jpg", "w.mp4"]);
    expect(items[0].url).toMatch(/\/k\/a\.jpg$/);
    expect(skipped).toBe(2);
  });
});

describe("extra deliverables drawer", () => {
  it("resizes within the content and settles on release", () => {
    expect(drawerDragHeight(0, -200, 500)).toBe(200);
    expect(drawerDragHeight(0, -900, 500)).toBe(460);
    expect(drawerDragHeight(0, -900, null)).toBe(560);
    expect(drawerDragHeight(100, 300, 500)).toBe(0);
    expect(drawerReleaseHeight(320, 30, true)).toBe(0);
    expect(drawerReleaseHeight(0, 200, true)).toBe(200);
    expect(drawerReleaseHeight(0, 0, false)).toBe(DRAWER_OPEN_PX);
    expect(drawerReleaseHeight(320, 320, false)).toBe(0);
  });
});
