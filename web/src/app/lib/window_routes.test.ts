import { describe, expect, it } from "vitest";
import { parseAlbumEditorRoute, parseCoverEditorRoute, windowRoute } from "./window_routes";

const cover = (query: string) => parseCoverEditorRoute(`#/cover-editor?selectionId=s1&${query}`);

describe("parseCoverEditorRoute", () => {
  it("fills every default from the least a route may carry", () => {
    expect(
      parseCoverEditorRoute("#/cover-editor?selectionId=s1&storageKey=k%2F1.jpg"),
    ).toStrictEqual({
      selectionId: "s1",
      storageKey: "k/1.jpg",
      clientName: "",
      studioName: "Studio",
      eventTitle: "Album",
      photoCount: 0,
      initialFocalX: 0.5,
      initialFocalY: 0.5,
      colorTheme: "",
      themeBg: "#FFFFFF",
      themeText: "#1A1A1A",
      themeAccent: "#0C5F47",
      initialCoverTemplate: "classic",
      initialFont: "classic",
      isVideo: false,
      initialStartSeconds: 0,
    });
  });

  it.each([
    ["focalX above the range", "storageKey=k&focalX=1.7", { initialFocalX: 1, initialFocalY: 0.5 }],
    [
      "focal below the range",
      "storageKey=k&focalX=-0.2&focalY=0.25",
      { initialFocalX: 0, initialFocalY: 0.25 },
    ],
    [
      "unreadable focal",
      "storageKey=k&focalX=left&focalY=",
      { initialFocalX: 0.5, initialFocalY: 0.5 },
    ],
    ["negative photo count", "storageKey=k&photoCount=-3", { photoCount: 0 }],
    ["unreadable photo count", "storageKey=k&photoCount=many", { photoCount: 0 }],
    ["fractional photo count", "storageKey=k&photoCount=12.9", { photoCount: 12 }],
    ["negative start", "streamUid=v&startSeconds=-4", { initialStartSeconds: 0 }],
    ["fractional start", "streamUid=v&startSeconds=2.5", { initialStartSeconds: 2.5 }],
    ["video flag", "streamUid=v&isVideo=1", { isVideo: true, streamUid: "v" }],
    ["video flag only for 1", "streamUid=v&isVideo=true", { isVideo: false }],
    [
      "decoded texts",
      "storageKey=k&clientName=Ana+%26+Bo&themeBg=%23000000",
      { clientName: "Ana & Bo", themeBg: "#000000" },
    ],
    [
      "template and font",
      "storageKey=k&coverTemplate=bold&font=serif",
      { initialCoverTemplate: "bold", initialFont: "serif" },
    ],
  ])("%s", (_case, query, expected) => {
    expect(cover(query)).toMatchObject(expected);
  });

  it("gives empty texts their defaults", () => {
    const empties =
      "storageKey=k&clientName=&studioName=&eventTitle=&colorTheme=&themeBg=&themeText=&themeAccent=&coverTemplate=&font=";
    expect(cover(empties)).toMatchObject({
      clientName: "",
      studioName: "Studio",
      eventTitle: "Album",
      colorTheme: "",
      themeBg: "#FFFFFF",
      themeText: "#1A1A1A",
      themeAccent: "#0C5F47",
      initialCoverTemplate: "classic",
      initialFont: "classic",
    });
  });

  it("leaves empty optional sources out", () => {
    const params = cover("storageKey=&streamUid=v&streamMp4Url=");
    expect(params).not.toHaveProperty("storageKey");
    expect(params).not.toHaveProperty("streamMp4Url");
    expect(params?.streamUid).toBe("v");
  });

  it.each([
    ["no query", "#/cover-editor"],
    ["no selection", "#/cover-editor?storageKey=k"],
    ["empty selection", "#/cover-editor?selectionId=&storageKey=k"],
    ["no image or video", "#/cover-editor?selectionId=s1"],
    ["empty image and video", "#/cover-editor?selectionId=s1&storageKey=&streamUid="],
    ["another route", "#/album-editor?selectionId=s1&storageKey=k"],
  ])("%s is no cover-editor route", (_case, hash) => {
    expect(parseCoverEditorRoute(hash)).toBeNull();
  });
});

describe("parseAlbumEditorRoute", () => {
  it.each([
    ["#/album-editor?sessionId=abc%201", { sessionId: "abc 1" }],
    ["#/album-editor?sessionId=", null],
    ["#/album-editor", null],
    ["#/album-editor?other=1", null],
    ["#/cover-editor?sessionId=abc", null],
  ])("%s", (hash, expected) => {
    expect(parseAlbumEditorRoute(hash)).toStrictEqual(expected);
  });
});

describe("windowRoute", () => {
  it.each([
    ["#/cover-editor?selectionId=s1&streamUid=v", "cover-editor"],
    ["#/cover-editor?selectionId=s1", "main"],
    ["#/album-editor?sessionId=x", "album-editor"],
    ["#/album-editor?sessionId=", "main"],
    ["", "main"],
    ["#/bookings", "main"],
  ])("%s opens the %s root", (hash, root) => {
    expect(windowRoute(hash).root).toBe(root);
  });
});
