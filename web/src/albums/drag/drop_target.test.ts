import { describe, expect, it } from "vitest";
import { dropTargetOfElement, sameDropTarget, type AlbumDropTarget } from "./drop_target";

function mount(html: string): HTMLElement {
  const host = document.createElement("div");
  host.innerHTML = html;
  return host;
}

describe("dropTargetOfElement", () => {
  it.each<[string, string, AlbumDropTarget | null]>([
    [
      "a spread zone",
      `<div data-album-drop="spread" data-spread-id="s2"><i id="x"></i></div>`,
      { kind: "spread", spreadId: "s2" },
    ],
    [
      "a new-spread zone after a spread",
      `<div data-album-drop="new-spread" data-after-spread-id="s3"><i id="x"></i></div>`,
      { kind: "new-spread", afterSpreadId: "s3" },
    ],
    [
      "a new-spread zone at the end",
      `<div data-album-drop="new-spread"><i id="x"></i></div>`,
      { kind: "new-spread" },
    ],
    [
      "a frame",
      `<div data-album-frame="" data-album-spread-id="s1" data-album-frame-id="f4"><img id="x"/></div>`,
      { kind: "frame", spreadId: "s1", frameId: "f4" },
    ],
    [
      "a zone around a frame wins",
      `<div data-album-drop="spread" data-spread-id="s1"><div data-album-frame="" data-album-spread-id="s1" data-album-frame-id="f4"><i id="x"></i></div></div>`,
      { kind: "spread", spreadId: "s1" },
    ],
    ["a frame without ids", `<div data-album-frame=""><i id="x"></i></div>`, null],
    ["nothing marked", `<div><i id="x"></i></div>`, null],
  ])("%s", (_name, html, expected) => {
    expect(dropTargetOfElement(mount(html).querySelector("#x"))).toEqual(expected);
  });
});

describe("sameDropTarget", () => {
  it.each<[AlbumDropTarget | null, AlbumDropTarget | null, boolean]>([
    [null, null, true],
    [{ kind: "spread", spreadId: "a" }, null, false],
    [{ kind: "spread", spreadId: "a" }, { kind: "spread", spreadId: "a" }, true],
    [{ kind: "spread", spreadId: "a" }, { kind: "new-spread", afterSpreadId: "a" }, false],
    [
      { kind: "frame", spreadId: "a", frameId: "1" },
      { kind: "frame", spreadId: "a", frameId: "2" },
      false,
    ],
    [{ kind: "new-spread" }, { kind: "new-spread", afterSpreadId: undefined }, true],
  ])("%j and %j → %s", (a, b, expected) => {
    expect(sameDropTarget(a, b)).toBe(expected);
  });
});
