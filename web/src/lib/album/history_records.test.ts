// Runs under several time zones (see scripts/test-timezones.sh): history times are shown as local dates.
import {
  type AlbumHistoryEntry,
  formatSavedAgo,
  historyCoverInfo,
  historyEntryMatchesAlbum,
  historySelectedPhotoIds,
  isSameAlbumSetup,
  isSameIdSet,
  toHistoryIndexEntry,
} from "./history_records";
import type { AlbumSetup, PickerPhoto } from "./types";

const setup = (over: Partial<AlbumSetup> = {}): AlbumSetup => ({
  preset: "custom",
  customWidthIn: 12,
  customHeightIn: 12,
  maxPages: 20,
  preferSpreads: true,
  style: "classic",
  fileType: "edited",
  ...over,
});

const picker = (id: string, key?: string): PickerPhoto => ({
  photo_id: id,
  event_id: "",
  event_name: "",
  event_sort_order: 0,
  file_name: key ? `${id}.jpg` : "",
  storage_key: key,
  file_type: "edited",
  client_selected: false,
  analysis_status: "ready",
});

const entry = (over: Partial<AlbumHistoryEntry> = {}): AlbumHistoryEntry => ({
  id: "h1",
  bookingId: "b1",
  clientName: "Ana",
  bookingTitle: "Wedding",
  albumTitle: "Wedding",
  savedAt: 1,
  photoCount: 0,
  spreadCount: 0,
  albumSizeLabel: "12×12″",
  setup: setup(),
  selectedPhotoIds: [],
  pickerPhotos: [],
  ...over,
});

describe("album history rules", () => {
  it.each([
    ["widths 0.004 apart", setup(), setup({ customWidthIn: 12.004 }), true],
    ["widths 0.02 apart", setup(), setup({ customWidthIn: 12.02 }), false],
    ["preset and custom of one size", setup({ preset: "12x12" }), setup(), false],
    ["style and spreads ignored", setup(), setup({ style: "modern", preferSpreads: false }), true],
    ["pages differ", setup(), setup({ maxPages: 30 }), false],
    ["file type differs", setup(), setup({ fileType: "selection" }), false],
    [
      "preset dims come from the preset",
      setup({ preset: "10x8", customWidthIn: 1 }),
      setup({ preset: "10x8", customWidthIn: 99 }),
      true,
    ],
  ])("isSameAlbumSetup: %s", (_label, a, b, expected) => {
    expect(isSameAlbumSetup(a, b)).toBe(expected);
  });

  it.each([
    [["a", "b"], ["b", "a"], true],
    [["a", "b"], ["a"], false],
    [["a", "a"], ["a", "b"], false],
  ])("isSameIdSet(%j, %j)", (a, b, expected) => {
    expect(isSameIdSet(a, b)).toBe(expected);
  });

  it.each([
    ["own list", entry({ selectedPhotoIds: ["s1"] }), ["s1"]],
    ["document's list", entry({ document: { selectedPhotoIds: ["d1"] } }), ["d1"]],
    [
      "layout photos",
      entry({ generateResponse: { album: {}, photos: [{ photo_id: "p1" }, { id: "p2" }, {}] } }),
      ["p1", "p2"],
    ],
    ["picker photos", entry({ pickerPhotos: [picker("k1"), picker("")] }), ["k1"]],
  ])("selected ids from the %s", (_label, e, expected) => {
    expect(historySelectedPhotoIds(e)).toEqual(expected);
  });

  it.each([
    ["same album id", { albumId: "a1" }, "b2", "a1", true],
    ["other album id", { albumId: "a2" }, "b1", "a1", false],
    ["booking without album", {}, "b1", undefined, true],
    ["booking entry that has an album", { albumId: "a1" }, "b1", undefined, false],
  ])("matches: %s", (_label, over, bookingId, albumId, expected) => {
    expect(historyEntryMatchesAlbum(entry(over), bookingId, albumId)).toBe(expected);
  });

  it.each([
    [
      "the layout's cover photo",
      entry({
        generateResponse: {
          album: { cover: { photo_id: "p2" } },
          photos: [
            { photo_id: "p1", storage_key: "k1" },
            { photo_id: "p2", storage_key: "k2" },
          ],
        },
      }),
      { coverStorageKey: "k2", coverFileName: "cover.jpg" },
    ],
    [
      "the first selected picker photo",
      entry({ selectedPhotoIds: ["b"], pickerPhotos: [picker("a", "ka"), picker("b", "kb")] }),
      { coverStorageKey: "kb", coverFileName: "b.jpg" },
    ],
    [
      "the first picker photo",
      entry({ pickerPhotos: [picker("a", "ka")] }),
      { coverStorageKey: "ka", coverFileName: "a.jpg" },
    ],
    ["nothing with a key", entry({ pickerPhotos: [picker("a")] }), null],
  ])("cover from %s", (_label, e, expected) => {
    expect(historyCoverInfo(e)).toEqual(expected);
  });

  it("keeps the heavy fields out of the index line", () => {
    const line = toHistoryIndexEntry(
      entry({ selectedPhotoIds: ["a"], pickerPhotos: [picker("a", "ka")], document: {} }),
    );
    for (const heavy of ["setup", "selectedPhotoIds", "pickerPhotos", "document"]) {
      expect(line).not.toHaveProperty(heavy);
    }
    expect(line).toMatchObject({ id: "h1", coverStorageKey: "ka" });
  });

  const now = new Date(2025, 5, 15, 12, 0, 0).getTime();
  it.each([
    [30_000, "Just now"],
    [90_000, "1m ago"],
    [59 * 60_000, "59m ago"],
    [2 * 3_600_000, "2h ago"],
    [25 * 3_600_000, "Jun 14"],
    [now - new Date(2024, 11, 31, 12).getTime(), "Dec 31, 2024"],
  ])("formatSavedAgo %i ms ago is %s", (ago, expected) => {
    expect(formatSavedAgo(now - ago, now)).toBe(expected);
  });
});
