// The whole generation run behind a new layout, against the service's answers at the fetch
// layer and the real session store, history and draft.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  loadAlbumHistoryEntry,
  loadAppStore,
  readAlbumEditorSession,
  saveAlbumEditorSession,
  setAlbumHistoryUser,
  startAlbumHistoryEntry,
  type AlbumSetup,
} from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { cancelActiveGeneration } from "../../data";
import { editorDocument } from "../../editor/fixtures";
import { storedAlbum } from "../../model/fixtures";
import { runAutoLayout } from "./auto_layout";

const setup: AlbumSetup = {
  preset: "12x8",
  customWidthIn: 12,
  customHeightIn: 8,
  maxPages: 24,
  preferSpreads: true,
  style: "classic",
  fileType: "edited",
  photoCount: 40,
};
const doc = { ...editorDocument(2), sessionId: "session-run", style: "modern" };
const albumPath = `/bookings/${doc.bookingId}/albums/${doc.albumId}`;
const generated = storedAlbum();

describe("runAutoLayout", () => {
  let signedIn: SignedIn;
  let jobAnswers: Record<string, unknown>[];

  beforeEach(async () => {
    signedIn = await signInForTest();
    setAlbumHistoryUser("user-1");
    const { service } = signedIn;
    service.on("GET", `${albumPath}/photos`, () =>
      jsonResponse(200, {
        photos: doc.selectedPhotoIds.map((id) => ({
          photo_id: id,
          analysis_status: "ready",
          width: 3000,
          height: 2000,
        })),
      }),
    );
    service.on("POST", `${albumPath}/generate`, () =>
      jsonResponse(200, { job_id: "job-7", warnings: [] }),
    );
    jobAnswers = [
      { status: "queued" },
      { status: "running" },
      { status: "completed", ...generated },
    ];
    service.on("GET", `${albumPath}/generate/jobs/job-7`, () =>
      jsonResponse(200, jobAnswers.length > 1 ? jobAnswers.shift() : jobAnswers[0]),
    );
    vi.useFakeTimers();
  });

  afterEach(async () => {
    vi.useRealTimers();
    await cancelActiveGeneration();
    signedIn.restore();
  });

  const saveSession = async (historyId?: string) =>
    saveAlbumEditorSession({
      sessionId: doc.sessionId,
      bookingId: doc.bookingId,
      albumId: doc.albumId,
      clientName: "Ada",
      setup,
      selectedPhotoIds: doc.selectedPhotoIds,
      pickerPhotos: [],
      createdAt: 0,
      ...(historyId ? { historyId } : {}),
    });

  it("asks the generator from the setup, polls the job and keeps the layout everywhere", async () => {
    const historyId = await startAlbumHistoryEntry({
      bookingId: doc.bookingId,
      albumId: doc.albumId,
      clientName: "Ada",
      bookingTitle: "Wedding",
      setup,
      selectedPhotoIds: doc.selectedPhotoIds,
      pickerPhotos: [],
    });
    await saveSession(historyId);
    const messages: string[] = [];

    const run = runAutoLayout(doc, {
      request: { keptPhotoCount: 38, maxPages: 10 },
      analysisMode: "layout-only",
      onMessage: (message) => messages.push(message),
    });
    await vi.advanceTimersByTimeAsync(10_000);
    const next = await run;

    const asked = signedIn.service.requests.find((r) => r.path === `${albumPath}/generate`);
    expect(asked?.body).toMatchObject({
      selected_photo_ids: doc.selectedPhotoIds,
      max_pages: 10,
      photo_count: 2,
      options: { style: "modern", prefer_spreads: true, include_cover: true },
      wait_for_analysis: false,
    });
    expect(signedIn.service.count("GET", `${albumPath}/generate/jobs/job-7`)).toBe(3);
    expect(messages).toEqual([
      "Building album layout…",
      "Starting album layout…",
      "Queued for layout generation…",
      "Generating album layout…",
    ]);

    const pageSpreads = generated.album.spreads?.length ?? 0;
    expect(pageSpreads).toBeGreaterThan(0);
    expect(next.spreads.filter((spread) => !spread.isCover)).toHaveLength(pageSpreads);
    expect(next.sessionId).toBe(doc.sessionId);
    const session = await readAlbumEditorSession(doc.sessionId);
    expect(session?.generateResponse?.album).toEqual(generated.album);
    expect(session?.document).toEqual(JSON.parse(JSON.stringify(next)));
    // The album's draft, kept under the signed-in user and the album.
    const store = await loadAppStore();
    const draftKey = (await store.keys()).find(
      (key) => key.includes("draft") && key.includes("user-1") && key.endsWith(doc.albumId),
    );
    expect((await store.get<{ album: unknown }>(draftKey!))?.album).toEqual(generated.album);
    expect((await loadAlbumHistoryEntry(historyId))?.generateResponse?.album).toEqual(
      generated.album,
    );
  });

  it("fails without touching the session when the job fails", async () => {
    await saveSession();
    jobAnswers = [{ status: "failed", error: "The layout engine is down" }];
    const run = runAutoLayout(doc, { analysisMode: "layout-only" });
    const failed = expect(run).rejects.toThrow("The layout engine is down");
    await vi.advanceTimersByTimeAsync(1_000);
    await failed;
    expect((await readAlbumEditorSession(doc.sessionId))?.generateResponse).toBeUndefined();
  });

  it("gives up when the window's session is gone", async () => {
    const run = runAutoLayout(doc);
    const failed = expect(run).rejects.toThrow("Editor session not found");
    await vi.advanceTimersByTimeAsync(1_000);
    await failed;
    expect(signedIn.service.count("POST", `${albumPath}/generate`)).toBe(0);
  });
});
