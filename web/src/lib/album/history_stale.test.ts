import {
  completeAlbumHistoryEntry,
  findGeneratingAlbum,
  listAlbumHistory,
  startAlbumHistoryEntry,
} from "./history";
import { discardStaleGeneratingAlbums, GENERATING_ENTRY_STALE_MS } from "./history_stale";
import { setAlbumHistoryUser } from "./history_store";
import type { AlbumSetup } from "./types";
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

const start = (albumId: string) =>
  startAlbumHistoryEntry({
    bookingId: "b1",
    albumId,
    clientName: "Ana",
    bookingTitle: "Wedding",
    setup,
    selectedPhotoIds: ["p1"],
    pickerPhotos: [],
  });

describe("a generation left running by a quit", () => {
  let shell: FakeShell;
  let clock: number;

  beforeEach(() => {
    shell = installFakeShell();
    shell.stores.set("nobra-data.json", new Map());
    clock = 1_000_000;
    vi.spyOn(Date, "now").mockImplementation(() => clock);
    setAlbumHistoryUser("u1");
  });
  afterEach(() => {
    vi.restoreAllMocks();
    shell.restore();
  });

  it("stops blocking the album once it is older than any generation runs", async () => {
    await start("a-stale");
    clock += GENERATING_ENTRY_STALE_MS + 1;
    const fresh = await start("a-fresh");
    const done = await start("a-done");
    await completeAlbumHistoryEntry(done, { album: {}, photos: [] });
    clock += 1;

    expect(await findGeneratingAlbum("b1", "a-stale")).not.toBeNull();
    expect(await discardStaleGeneratingAlbums()).toBe(1);

    expect(await findGeneratingAlbum("b1", "a-stale")).toBeNull();
    expect(await findGeneratingAlbum("b1", "a-fresh")).toMatchObject({ id: fresh });
    expect((await listAlbumHistory()).map((e) => e.albumId).sort()).toEqual(["a-done", "a-fresh"]);
  });

  it("keeps an entry that is exactly as old as the limit", async () => {
    await start("a1");
    clock += GENERATING_ENTRY_STALE_MS;
    expect(await discardStaleGeneratingAlbums()).toBe(0);
    expect(await findGeneratingAlbum("b1", "a1")).not.toBeNull();
  });
});
