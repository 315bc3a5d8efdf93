import { config } from "./config";

describe("config", () => {
  it("points every address at a well-formed base without a trailing slash", () => {
    for (const url of [
      config.apiBase,
      config.galleryBase,
      config.imageCdnBase,
      config.videoCdnBase,
      config.updateManifestUrl,
      config.websiteBase,
    ]) {
      expect(() => new URL(url)).not.toThrow();
      expect(url.endsWith("/")).toBe(false);
    }
  });
});
