import {
  eventGalleryUrl,
  extraDeliverablesShareUrl,
  galleryShareUrl,
  normalizeShareLink,
  resolveMediaUrl,
  withVersionParam,
} from "./media_links";

const cdn = "http://127.0.0.1:47800/cdn";
const site = "http://127.0.0.1:47800/site";

describe("media and share links", () => {
  it.each([
    ["/studio/a.jpg", `${cdn}/studio/a.jpg`],
    ["studio/a.jpg", `${cdn}/studio/a.jpg`],
    ["https://img.test/a.jpg", "https://img.test/a.jpg"],
    ["http://img.test/a.jpg", "http://img.test/a.jpg"],
    ["", null],
    [null, null],
  ])("resolveMediaUrl(%j)", (value, expected) => {
    expect(resolveMediaUrl(value)).toBe(expected);
  });

  it.each([
    ["https://x.test/a.jpg", 3, "https://x.test/a.jpg?v=3"],
    ["https://x.test/a.jpg?w=2", "a b", "https://x.test/a.jpg?w=2&v=a%20b"],
  ])("withVersionParam(%s, %s)", (url, version, expected) => {
    expect(withVersionParam(url, version)).toBe(expected);
  });

  it("builds gallery links with encoded ids", () => {
    expect(galleryShareUrl("b/1")).toBe(`${site}/b/b%2F1`);
    expect(eventGalleryUrl("b1", "e 1")).toBe(`${site}/b/b1/events/e%201`);
    expect(extraDeliverablesShareUrl("b1", "e1")).toBe(`${site}/b/b1/events/e1?mode=extra`);
    expect(extraDeliverablesShareUrl("b1")).toBe(`${site}/b/b1?mode=extra`);
  });

  it.each([
    [
      "legacy host keeps path, query and fragment",
      "https://www.app.nobra.studio/b/b1/events/e1?x=1#top",
      `${site}/b/b1/events/e1?x=1#top`,
    ],
    [
      "share path on any host",
      "  https://elsewhere.test/share/gallery/b%201/e1/ ",
      `${site}/b/b%201/events/e1`,
    ],
    ["unrelated link trimmed", "  https://example.test/x  ", "https://example.test/x"],
    ["not a URL trimmed", "  hello ", "hello"],
    ["empty", "", ""],
  ])("normalizeShareLink: %s", (_label, link, expected) => {
    expect(normalizeShareLink(link)).toBe(expected);
  });
});
