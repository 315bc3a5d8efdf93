import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import {
  hasUnpublishedChanges,
  isWebLink,
  publishedSignature,
  shareView,
  statusText,
  type ShareSnapshot,
} from "./share_state";

const live = {
  published: true,
  has_unpublished_changes: false,
  revision: 3,
  share_url: "https://x/a",
};

describe("the published signature", () => {
  it("changes with the layout and not with the title or the clock", () => {
    const doc = editorDocument(2);
    const moved = {
      ...doc,
      spreads: [doc.spreads[0], doc.spreads[2], doc.spreads[1], doc.spreads[3]],
    };
    expect(publishedSignature(moved)).not.toBe(publishedSignature(doc));
    expect(publishedSignature({ ...doc, spineWidthIn: 1 })).not.toBe(publishedSignature(doc));
    expect(publishedSignature({ ...doc, generatedAt: "2020-01-01T00:00:00Z" })).toBe(
      publishedSignature(doc),
    );
  });
});

describe("changes the client does not see yet", () => {
  it.each<[string, ShareSnapshot, boolean, string]>([
    [
      "not shared",
      { publish: null, publishedSignature: "a", currentSignature: "b" },
      false,
      "Not shared",
    ],
    [
      "unpublished",
      {
        publish: { ...live, published: false, has_unpublished_changes: true },
        publishedSignature: null,
        currentSignature: null,
      },
      false,
      "Not shared",
    ],
    [
      "same layout",
      { publish: live, publishedSignature: "a", currentSignature: "a" },
      false,
      "Live · v3",
    ],
    [
      "edited",
      { publish: live, publishedSignature: "a", currentSignature: "b" },
      true,
      "Update available",
    ],
    [
      "edited, signatures unknown: the service says",
      {
        publish: { ...live, has_unpublished_changes: true },
        publishedSignature: null,
        currentSignature: "b",
      },
      true,
      "Update available",
    ],
    [
      "the service's flag loses to known signatures",
      {
        publish: { ...live, has_unpublished_changes: true },
        publishedSignature: "a",
        currentSignature: "a",
      },
      false,
      "Live · v3",
    ],
    [
      "revision 0",
      { publish: { ...live, revision: 0 }, publishedSignature: "a", currentSignature: "a" },
      false,
      "Live",
    ],
  ])("%s", (_, snapshot, changes, text) => {
    expect(hasUnpublishedChanges(snapshot)).toBe(changes);
    expect(statusText(shareView(snapshot))).toBe(text);
  });
});

describe("links opened or played", () => {
  it.each([
    ["https://studio.example/a/b", true],
    ["http://127.0.0.1:47870/media/x.mp3", true],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["asset://localhost/%2Ftmp%2Fx", false],
    ["not a link", false],
    ["", false],
  ])("%s: %s", (url, allowed) => {
    expect(isWebLink(url)).toBe(allowed);
  });
});
