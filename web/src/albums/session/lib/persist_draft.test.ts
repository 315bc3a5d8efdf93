import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { readAlbumEditorSession, saveAlbumEditorSession, type AlbumSetup } from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { editorDocument } from "../../editor/fixtures";
import { ALBUM_DRAFT_SAVED_EVENT, persistAlbumDraft } from "./persist_draft";

describe("persistAlbumDraft", () => {
  let signedIn: SignedIn;
  const doc = { ...editorDocument(2), sessionId: "s1", title: "Edited" };
  const albumPath = `/bookings/${doc.bookingId}/albums/${doc.albumId}`;

  beforeEach(async () => {
    signedIn = await signInForTest();
    await saveAlbumEditorSession({
      sessionId: "s1",
      bookingId: doc.bookingId,
      clientName: "Ada",
      setup: {} as AlbumSetup,
      selectedPhotoIds: [],
      pickerPhotos: [],
      createdAt: 0,
    });
  });
  afterEach(() => signedIn.restore());

  it("keeps the work in the session even when the upload fails", async () => {
    signedIn.service.on("PUT", albumPath, () => jsonResponse(500, { error: "down" }));
    await expect(persistAlbumDraft(doc, {})).rejects.toThrow();
    expect((await readAlbumEditorSession("s1"))?.document).toMatchObject({ title: "Edited" });
    const told = signedIn.shell.calls.filter((call) => call.cmd === "event.emit");
    expect(told).toHaveLength(0);
  });

  it("uploads the album, then tells the other windows", async () => {
    signedIn.service.on("PUT", albumPath, () => jsonResponse(200, {}));
    await persistAlbumDraft(doc, {});
    const told = signedIn.shell.calls.filter((call) => call.cmd === "event.emit");
    expect(told.map((call) => call.args)).toEqual([
      { event: ALBUM_DRAFT_SAVED_EVENT, payload: { bookingId: doc.bookingId } },
    ]);
  });
});
