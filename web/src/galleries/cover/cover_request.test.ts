import { describe, expect, it } from "vitest";
import { coverRequestFromDetail } from "./cover_request";
import type { GalleryDetail, GalleryFile } from "../detail/lib/types";

const detail = (over: Partial<GalleryDetail> = {}) =>
  ({
    _id: "g1",
    booking_id: "b1",
    booking_name: "Lake Wedding",
    client_name: "ana lune",
    event_title: "",
    selection_status: "delivered",
    selected_count: 9,
    files: [],
    edited_files: [{ file_name: "a.jpg" }, { file_name: "b.jpg" }],
    album_cover: { storage_key: "k/a.jpg", focal_x: 0.9, focal_y: 0.2 },
    color_theme: "custom",
    custom_colors: { background: "#000000", text: "javascript:x", accent: "#112233" },
    ...over,
  }) as unknown as GalleryDetail;

describe("cover editor request from the detail", () => {
  it("keeps the cover's focal point for the current cover, and centres another photo", () => {
    const current = coverRequestFromDetail(
      detail(),
      { file_name: "a.jpg", storage_key: "k/a.jpg" },
      " Lumen ",
    );
    expect(current).toMatchObject({
      selectionId: "g1",
      storageKey: "k/a.jpg",
      focalX: 0.9,
      focalY: 0.2,
      studioName: "Lumen",
      eventTitle: "Lake Wedding",
      photoCount: 2,
    });
    const other = coverRequestFromDetail(
      detail(),
      { file_name: "b.jpg", storage_key: "k/b.jpg" },
      null,
    );
    expect(other).toMatchObject({ focalX: 0.5, focalY: 0.5, studioName: "Studio" });
  });

  it("sends only #RRGGBB colours", () => {
    const request = coverRequestFromDetail(
      detail(),
      { file_name: "a.jpg", storage_key: "k/a.jpg" },
      "S",
    );
    expect(request).toMatchObject({
      themeBg: "#000000",
      themeText: "#1A1A1A",
      themeAccent: "#112233",
    });
  });

  it("passes a video's stream id and MP4 address with its start second", () => {
    const video: GalleryFile = {
      file_name: "clip.mp4",
      media_type: "video",
      storage_key: "k/clip.mp4",
      stream_uid: "s1",
      stream_mp4_url: "https://v/s1.mp4",
      cover_start_seconds: 4,
    };
    const request = coverRequestFromDetail(detail(), video, "S");
    expect(request).toMatchObject({
      streamUid: "s1",
      streamMp4Url: "https://v/s1.mp4",
      isVideo: true,
      startSeconds: 4,
    });
    expect(request.storageKey).toBeUndefined();
    const asCover = coverRequestFromDetail(
      detail({ album_cover: { stream_uid: "s1", start_seconds: 7 } }),
      video,
      "S",
    );
    expect(asCover.startSeconds).toBe(7);
  });
});
