import { beforeEach, describe, expect, it } from "vitest";
import { clearGalleryCaches } from "../../lib/gallery_caches";
import {
  CACHED_FILES_BUDGET,
  CACHED_GALLERIES_MAX,
  cachedGalleryDetail,
  forgetGalleryDetail,
  storeGalleryDetail,
} from "./detail_cache";
import type { GalleryDetail } from "./types";

const gallery = (id: string, files: number, edited = 0) =>
  ({
    _id: id,
    files: Array.from({ length: files }, (_, i) => ({ file_name: `IMG_${i}.jpg` })),
    edited_files: Array.from({ length: edited }, (_, i) => ({ file_name: `EDIT_${i}.jpg` })),
  }) as unknown as GalleryDetail;

const kept = (ids: string[]) => ids.filter((id) => cachedGalleryDetail(id) !== null);

describe("the gallery detail cache", () => {
  beforeEach(() => clearGalleryCaches());

  it("keeps the galleries used last within its file budget, however many large ones are opened", () => {
    const large = Math.floor(CACHED_FILES_BUDGET / 2.5);
    const ids = Array.from({ length: 8 }, (_, i) => `large-${i}`);
    for (const id of ids) storeGalleryDetail(id, gallery(id, large));
    expect(kept(ids)).toEqual(ids.slice(-2));
  });

  it("counts edited files with the proofs", () => {
    const half = CACHED_FILES_BUDGET / 2;
    storeGalleryDetail("a", gallery("a", half / 2, half / 2));
    storeGalleryDetail("b", gallery("b", half / 2, half / 2));
    storeGalleryDetail("c", gallery("c", 1, 1));
    expect(kept(["a", "b", "c"])).toEqual(["b", "c"]);
  });

  it("keeps a gallery larger than the whole budget while it is the last one used", () => {
    storeGalleryDetail("small", gallery("small", 3));
    storeGalleryDetail("huge", gallery("huge", CACHED_FILES_BUDGET + 1));
    expect(kept(["small", "huge"])).toEqual(["huge"]);
    storeGalleryDetail("next", gallery("next", 3));
    expect(kept(["small", "huge", "next"])).toEqual(["next"]);
  });

  it("moves a refreshed gallery to the back of the queue, changed or not", () => {
    const third = Math.floor(CACHED_FILES_BUDGET / 3);
    for (const id of ["a", "b", "c"]) storeGalleryDetail(id, gallery(id, third));
    storeGalleryDetail("a", gallery("a", third));
    storeGalleryDetail("d", gallery("d", third));
    expect(kept(["a", "b", "c", "d"])).toEqual(["a", "c", "d"]);
  });

  it("caps the number of small galleries and frees the room of a forgotten one", () => {
    const ids = Array.from({ length: CACHED_GALLERIES_MAX + 5 }, (_, i) => `g${i}`);
    for (const id of ids) storeGalleryDetail(id, gallery(id, 3));
    expect(kept(ids)).toEqual(ids.slice(-CACHED_GALLERIES_MAX));

    clearGalleryCaches();
    const half = CACHED_FILES_BUDGET / 2;
    storeGalleryDetail("a", gallery("a", half));
    storeGalleryDetail("b", gallery("b", half));
    forgetGalleryDetail("b");
    storeGalleryDetail("c", gallery("c", half));
    expect(kept(["a", "b", "c"])).toEqual(["a", "c"]);
  });
});
