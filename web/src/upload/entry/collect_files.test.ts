import { isSupportedMediaFile } from "../lib/file_kinds";
import mediaKinds from "../../../../config/media_kinds.json";
import { MEDIA_DIALOG_FILTERS } from "./collect_files";

describe("the files panel's media filter", () => {
  const offered = new Set(MEDIA_DIALOG_FILTERS[0].extensions);
  const everyKind = [...mediaKinds.raw, ...mediaKinds.image, ...mediaKinds.video];

  it.each(everyKind)("offers .%s, which a drop accepts", (extension) => {
    expect(isSupportedMediaFile(`IMG_0001.${extension}`)).toBe(true);
    expect(offered.has(extension)).toBe(true);
  });

  it("offers nothing a drop refuses", () => {
    expect([...offered].filter((extension) => !isSupportedMediaFile(`a.${extension}`))).toEqual([]);
  });
});
