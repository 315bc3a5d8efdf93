import { IMAGE_CDN_BASE } from "../../lib";
import {
  VIDEO_DELIVERY_BASE,
  exportDisplayUrl,
  galleryFileThumbUrl,
  largePreviewUrl,
  mediaPreviewUrl,
  previewStorageKey,
  renditionUrl,
  resizedImageUrl,
  storageUrl,
  videoStreamUrl,
  videoThumbnailUrl,
} from "./media_urls";

const cdn = IMAGE_CDN_BASE;
const resize = (w: number, q: number, key: string) =>
  `${cdn}/cdn-cgi/image/width=${w},quality=${q},format=auto/${cdn}/${key}`;

describe("media links", () => {
  it.each([
    ["a/b.jpg", `${cdn}/a/b.jpg`],
    ["/a/b.jpg", `${cdn}/a/b.jpg`],
    ["  a/b.jpg ", `${cdn}/a/b.jpg`],
    ["https://x.test/a.jpg", "https://x.test/a.jpg"],
    ["", ""],
    [null, ""],
  ])("storageUrl(%s)", (key, url) => {
    expect(storageUrl(key)).toBe(url);
  });

  it("resizes, also an absolute address", () => {
    expect(resizedImageUrl("k.jpg", 300)).toBe(resize(300, 85, "k.jpg"));
    expect(resizedImageUrl("https://x.test/a.jpg", 800, 90)).toBe(
      `${cdn}/cdn-cgi/image/width=800,quality=90,format=auto/https://x.test/a.jpg`,
    );
    expect(resizedImageUrl(" ", 300)).toBe("");
  });

  it.each([
    [300, 1, `${cdn}/k.jpg.r-thumb.jpg`],
    [800, 1, `${cdn}/k.jpg.r-thumb.jpg`],
    [1000, 1, `${cdn}/k.jpg.r-display.jpg`],
    [2000, 1, `${cdn}/k.jpg.r-display.jpg`],
    [300, 2, null],
    [300, undefined, null],
  ])("rendition at width %s, version %s", (width, version, url) => {
    expect(renditionUrl("k.jpg", width, version)).toBe(url);
  });

  it("asks a video thumbnail never before 0s", () => {
    expect(videoThumbnailUrl("uid1", -5)).toBe(
      `${VIDEO_DELIVERY_BASE}/uid1/thumbnails/thumbnail.jpg?time=0s`,
    );
    expect(videoThumbnailUrl("uid1")).toContain("time=1s");
  });

  it.each([
    [
      "RAW with both keys previews its proof",
      ["k.cr2", "A.CR2", null, "p.jpg"],
      resize(300, 85, "p.jpg"),
    ],
    ["JPEG with only a proof key", [null, "a.jpg", null, "p.jpg"], resize(300, 85, "p.jpg")],
    ["AVIF without renditions", ["k.avif", "a.avif"], `${cdn}/k.avif`],
    [
      "renditions of a RAW file belong to its key",
      ["k.cr2", "a.cr2", null, "p.jpg", 300, 85, null, null, 1],
      `${cdn}/k.cr2.r-thumb.jpg`,
    ],
    [
      "video by stream",
      ["v.mp4", "v.mp4", "poster.jpg", null, 300, 85, "uid", 0],
      `${VIDEO_DELIVERY_BASE}/uid/thumbnails/thumbnail.jpg?time=0s`,
    ],
    ["video by poster", ["v.mp4", "v.mp4", "poster.jpg"], resize(300, 85, "poster.jpg")],
    ["video by its file", ["v.mp4", "v.mp4"], `${cdn}/v.mp4`],
    ["nothing", [null, "a.jpg"], ""],
  ] as [string, Parameters<typeof mediaPreviewUrl>, string][])("%s", (_, args, url) => {
    expect(mediaPreviewUrl(...args)).toBe(url);
  });

  it("builds the sized previews and file links", () => {
    expect(largePreviewUrl("k.jpg", "a.jpg")).toBe(resize(1600, 90, "k.jpg"));
    expect(
      galleryFileThumbUrl({ storage_key: "k.jpg", file_name: "a.jpg", renditions_version: 1 }),
    ).toBe(`${cdn}/k.jpg.r-thumb.jpg`);
    expect(
      previewStorageKey({ storage_key: "k", proof_storage_key: "p", file_name: "a.nef" }),
    ).toBe("p");
    expect(previewStorageKey({ storage_key: "k", file_name: "a.nef" })).toBe("k");
    expect(exportDisplayUrl({ storage_key: "k.jpg" })).toBe(resize(1200, 88, "k.jpg"));
    expect(exportDisplayUrl({ export_storage_key: "e.jpg", renditions_version: 1 })).toBe(
      `${cdn}/e.jpg.r-display.jpg`,
    );
  });

  it("streams a ready video and shows a photo's file", () => {
    expect(videoStreamUrl({ file_name: "v.mp4", stream_mp4_url: " https://s/v.mp4 " })).toBe(
      "https://s/v.mp4",
    );
    expect(
      videoStreamUrl({
        file_name: "v.mp4",
        stream_mp4_url: "https://s/v.mp4",
        stream_mp4_ready: false,
      }),
    ).toBeNull();
    expect(videoStreamUrl({ file_name: "a.jpg", storage_key: "k.jpg" })).toBe(`${cdn}/k.jpg`);
    expect(videoStreamUrl({ file_name: "a.jpg" })).toBeNull();
  });
});
