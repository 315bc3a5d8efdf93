import {
  IMAGE_EXTENSIONS,
  MIME_BY_EXTENSION,
  RAW_EXTENSIONS,
  VIDEO_EXTENSIONS,
  isRawFile,
  isSupportedMediaFile,
  isTempUploadPath,
  isVideoMedia,
  mediaKindOfFile,
  mimeTypeForFile,
  photosOnly,
  proofFileName,
  splitVideosFromOthers,
} from "./file_kinds";

describe("file kinds", () => {
  it("knows 29 RAW, 12 image and 5 video extensions, each with a MIME type", () => {
    expect([RAW_EXTENSIONS.length, IMAGE_EXTENSIONS.length, VIDEO_EXTENSIONS.length]).toEqual([
      29, 12, 5,
    ]);
    for (const ext of [...RAW_EXTENSIONS, ...IMAGE_EXTENSIONS, ...VIDEO_EXTENSIONS]) {
      expect(MIME_BY_EXTENSION[ext]).toBeTruthy();
    }
  });

  it.each([
    ["IMG_0001.CR3", true, "image/x-canon-cr3", "image"],
    ["clip.MOV", false, "video/quicktime", "video"],
    ["notes.txt", false, "application/octet-stream", "unknown"],
    ["photo.rwz", true, "application/octet-stream", "image"],
    ["scan.TIF", false, "image/tiff", "image"],
    ["a.heic", false, "image/heic", "image"],
    ["x.3fr", true, "image/x-hasselblad-3fr", "image"],
    ["layers.psd", false, "image/vnd.adobe.photoshop", "image"],
    ["noextension", false, "application/octet-stream", "unknown"],
  ])("%s: raw %s, %s, %s", (name, raw, mime, kind) => {
    expect(isRawFile(name)).toBe(raw);
    expect(mimeTypeForFile(name)).toBe(mime);
    expect(mediaKindOfFile(name)).toBe(kind);
    expect(isSupportedMediaFile(name)).toBe(kind !== "unknown");
  });

  it("takes a given MIME type before the name", () => {
    expect(mediaKindOfFile("upload.bin", "video/mp4")).toBe("video");
    expect(mediaKindOfFile("upload.bin", "image/png")).toBe("image");
  });

  it("splits videos from the rest keeping order", () => {
    const files = ["a.jpg", "b.mp4", "c.cr2", "d.mkv"].map((name) => ({ name }));
    expect(splitVideosFromOthers(files)).toEqual({
      videos: [{ name: "b.mp4" }, { name: "d.mkv" }],
      others: [{ name: "a.jpg" }, { name: "c.cr2" }],
    });
  });

  it.each([
    ["clip.mp4", "image", false],
    ["still.jpg", "video", true],
    ["clip.mp4", undefined, true],
    ["still.jpg", null, false],
  ])("isVideoMedia(%s, %s) is %s", (name, type, video) => {
    expect(isVideoMedia(name, type)).toBe(video);
  });

  it("keeps photos only", () => {
    const files = [
      { file_name: "a.jpg" },
      { file_name: "b.mov" },
      { file_name: "c.mp4", media_type: "image" },
    ];
    expect(photosOnly(files).map((f) => f.file_name)).toEqual(["a.jpg", "c.mp4"]);
  });

  it.each([
    ["IMG_1.CR2", "IMG_1.proof.jpg"],
    ["archive.tar.nef", "archive.tar.proof.jpg"],
    ["plain", "plain.proof.jpg"],
  ])("proof of %s is %s", (name, proof) => {
    expect(proofFileName(name)).toBe(proof);
  });

  it("recognises the temporary upload folder", () => {
    expect(isTempUploadPath("/tmp/nobra_uploads/a_1.jpg")).toBe(true);
    expect(isTempUploadPath("/home/ana/Pictures/a.jpg")).toBe(false);
  });
});
