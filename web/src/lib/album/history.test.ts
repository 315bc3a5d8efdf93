import {
  completeAlbumHistoryEntry,
  deleteAlbumHistoryEntry,
  discardGeneratingAlbum,
  findLatestAlbumEntry,
  findReusableAlbum,
  listAlbumHistory,
  prepareAlbumHistory,
  startAlbumHistoryEntry,
} from "./history";
import type { AlbumHistoryEntry } from "./history_records";
import {
  albumDraftKey,
  loadAlbumHistoryEntry,
  saveAlbumDraft,
  setAlbumHistoryUser,
} from "./history_store";
import type { AlbumSetup, GenerateResponse } from "./types";
import { installFakeShell, type FakeShell } from "../native/testing";

const setup: AlbumSetup = {
  preset: "12x12",
  customWidthIn: 12,
  customHeightIn: 12,
  maxPages: 20,
  preferSpreads: true,
  style: "classic",
  fileType: "edited",
};

const layout = (tag: string): GenerateResponse => ({
  album: { album_size: { width_in: 12, height_in: 12 }, spreads: [1, 2, 3], tag },
  photos: [{ photo_id: "p1", storage_key: "k1" }],
});

describe("album history", () => {
  let shell: FakeShell;
  let clock: number;
  let data: () => Map<string, unknown>;

  beforeEach(() => {
    shell = installFakeShell();
    const file = new Map<string, unknown>();
    shell.stores.set("nobra-data.json", file);
    data = () => file;
    clock = 1_000;
    vi.spyOn(Date, "now").mockImplementation(() => clock++);
    setAlbumHistoryUser(" u1 ");
  });
  afterEach(() => {
    vi.restoreAllMocks();
    shell.restore();
  });

  const start = (bookingId: string, albumId?: string) =>
    startAlbumHistoryEntry({
      bookingId,
      albumId,
      clientName: "Ana",
      bookingTitle: " Wedding ",
      setup,
      selectedPhotoIds: ["p1"],
      pickerPhotos: [],
    });

  it("starts an entry as generating with its defaults", async () => {
    const id = await start("b1", "a1");
    const entry = await loadAlbumHistoryEntry(id);
    expect(entry).toMatchObject({
      bookingId: "b1",
      albumId: "a1",
      albumTitle: "Wedding",
      albumSizeLabel: "12×12″",
      photoCount: 1,
      status: "generating",
      generationMessage: "Starting album design…",
    });
    expect(data().has(`album_history__u1__${id}`)).toBe(true);
  });

  it("keeps 40 entries: a 41st removes the oldest entry's record", async () => {
    const ids: string[] = [];
    for (let i = 0; i < 41; i++) ids.push(await start(`b${i}`));
    const index = await listAlbumHistory();
    expect(index).toHaveLength(40);
    expect(index[0].id).toBe(ids[40]);
    expect(index.map((line) => line.id)).not.toContain(ids[0]);
    expect(data().has(`album_history__u1__${ids[0]}`)).toBe(false);
    expect(data().has(`album_history__u1__${ids[1]}`)).toBe(true);
  });

  it("completes an entry as ready with counts from the layout", async () => {
    const id = await start("b1");
    await completeAlbumHistoryEntry(id, layout("one"), { selectedPhotoIds: ["p1", "p2"] });
    const entry = (await loadAlbumHistoryEntry(id)) as AlbumHistoryEntry;
    expect(entry).toMatchObject({ status: "ready", spreadCount: 3, photoCount: 2 });
    expect(entry).not.toHaveProperty("generationMessage");
    expect((await listAlbumHistory())[0]).toMatchObject({ id, status: "ready", spreadCount: 3 });
  });

  it("discards an entry only while it is generating", async () => {
    const generating = await start("b1");
    const ready = await start("b2");
    await completeAlbumHistoryEntry(ready, layout("r"));
    await discardGeneratingAlbum(generating);
    await discardGeneratingAlbum(ready);
    expect((await listAlbumHistory()).map((l) => l.id)).toEqual([ready]);
  });

  describe("deleting keeps the album's draft in step", () => {
    const draftOf = (album: string) => data().get(albumDraftKey("u1", album));

    it("deleting the only entry empties the draft", async () => {
      const id = await start("b1", "a1");
      await completeAlbumHistoryEntry(id, layout("only"));
      await saveAlbumDraft("a1", layout("only"));
      expect(await deleteAlbumHistoryEntry(id)).toBe("b1");
      expect(draftOf("a1")).toBeNull();
    });

    it("deleting the newer of two keeps the older layout as the draft", async () => {
      const older = await start("b1", "a1");
      await completeAlbumHistoryEntry(older, layout("older"));
      const newer = await start("b1", "a1");
      await completeAlbumHistoryEntry(newer, layout("newer"));
      await saveAlbumDraft("a1", layout("newer"));
      await deleteAlbumHistoryEntry(newer);
      expect(draftOf("a1")).toMatchObject({ album: { tag: "older" } });
    });

    it("deleting the older of two leaves the draft alone", async () => {
      const older = await start("b1", "a1");
      await completeAlbumHistoryEntry(older, layout("older"));
      const newer = await start("b1", "a1");
      await completeAlbumHistoryEntry(newer, layout("newer"));
      await saveAlbumDraft("a1", layout("newer"));
      await deleteAlbumHistoryEntry(older);
      expect(draftOf("a1")).toMatchObject({ album: { tag: "newer" } });
    });

    it("answers null for an unknown entry", async () => {
      expect(await deleteAlbumHistoryEntry("nope")).toBeNull();
    });
  });

  it("reuses the latest ready album of the same setup and selection", async () => {
    const id = await start("b1", "a1");
    await completeAlbumHistoryEntry(id, layout("x"));
    expect((await findReusableAlbum("b1", "a1", setup, ["p1"]))?.id).toBe(id);
    expect(await findReusableAlbum("b1", "a1", setup, ["p1", "p2"])).toBeNull();
    expect(
      (await findReusableAlbum("b1", "a1", setup, ["p9"], { selectionFromHistory: true }))?.id,
    ).toBe(id);
    expect(await findReusableAlbum("b1", "a1", { ...setup, maxPages: 30 }, ["p1"])).toBeNull();
  });

  it("needs a signed-in user", async () => {
    setAlbumHistoryUser("   ");
    await expect(listAlbumHistory()).rejects.toThrow("Sign in required to save album history");
    await expect(saveAlbumDraft("a1", layout("x"))).rejects.toThrow(
      "Sign in required to save album history",
    );
    await expect(prepareAlbumHistory()).resolves.toBeUndefined();
  });

  describe("the earlier version's data", () => {
    const legacyEntry = { id: "old1", bookingId: "b1", savedAt: 5, clientName: "Ana" };

    it("moves the legacy history under the first user who signs in", async () => {
      data().set("album_history_index", [legacyEntry]);
      data().set("album_history_old1", { ...legacyEntry, setup });
      await prepareAlbumHistory();
      expect(data().has("album_history_index")).toBe(false);
      expect(data().has("album_history_old1")).toBe(false);
      expect(data().get("album_history__u1__old1")).toMatchObject({ bookingId: "b1" });
      expect((await listAlbumHistory()).map((l) => [l.id, l.status])).toEqual([["old1", "ready"]]);

      setAlbumHistoryUser("u2");
      await prepareAlbumHistory();
      expect(await listAlbumHistory()).toEqual([]);
    });

    it("imports a legacy draft as an entry, unless the booking already has history", async () => {
      const id = await start("b1");
      data().set("album_draft_b1", { album: { spreads: [1] }, photos: [] });
      data().set("album_draft_b2", {
        savedAt: 7,
        album: { album_size: { preset: "10x8", width_in: 10, height_in: 8 }, spreads: [1, 2] },
        photos: [{ photo_id: "p1", storage_key: "k1", file_name: "one.jpg" }],
      });
      data().set("album_draft_b3", { photos: [] });
      const bookings = [{ _id: "b2", title: "", eventTitle: "Party", clientName: " Bo " }];
      const latest = await findLatestAlbumEntry("b2", null, bookings);
      expect(latest).toMatchObject({
        bookingId: "b2",
        clientName: "Bo",
        bookingTitle: "Party",
        savedAt: 7,
        photoCount: 1,
        spreadCount: 2,
        albumSizeLabel: "10×8″",
        status: "ready",
        coverStorageKey: "k1",
      });
      expect(data().has("album_draft_b2")).toBe(false);
      expect(data().has("album_draft_b1")).toBe(true);
      expect(data().has("album_draft_b3")).toBe(true);
      expect((await listAlbumHistory()).map((l) => l.id)).toContain(id);
    });
  });
});
