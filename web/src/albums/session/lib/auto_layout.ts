// Building an album's layout through the generator: the request from the session's setup, the
// answer turned into an editor document and kept as the draft, in the session and the history.
import {
  albumSizeFromPreset,
  saveAlbumDraft,
  saveAlbumEditorSession,
  updateAlbumHistoryEntry,
  waitForAlbumEditorSession,
  type AlbumDocument as StoredDocument,
  type AlbumGenerateRequest,
  type AlbumSetup,
  type GenerateResponse,
} from "../../../lib";
import { generateAlbum, type AnalysisMode } from "../../data";
import { albumDocumentFromGeneration, type AlbumDocument } from "../../model";

export interface AutoLayoutRequest {
  selectedPhotoIds?: string[];
  maxPages?: number;
  /** Photos that stay on the user's own spreads: the generator places the rest. */
  keptPhotoCount?: number;
}

export interface AutoLayoutOptions {
  request?: AutoLayoutRequest;
  analysisMode?: AnalysisMode;
  /** The loading screen's message: "Building album layout…", then the generator's progress. */
  onMessage?: (message: string) => void;
  signal?: AbortSignal;
}

export const BUILDING_LAYOUT_MESSAGE = "Building album layout…";

/** A performance measure from the start of a layout build to its document, stored: for the bench. */
export const AUTO_LAYOUT_MEASURE = "nobra:album-auto-layout";

/** What the generator is asked for, from the setup, the document and the request. */
export function autoLayoutRequest(
  doc: Pick<AlbumDocument, "selectedPhotoIds" | "style">,
  setup: AlbumSetup,
  request: AutoLayoutRequest = {},
): Omit<AlbumGenerateRequest, "wait_for_analysis"> {
  const photos = request.selectedPhotoIds ?? doc.selectedPhotoIds;
  const itinerary = setup.storyRecipe === "itinerary";
  return {
    selected_photo_ids: [...photos],
    max_pages: request.maxPages ?? setup.maxPages,
    album_size: albumSizeFromPreset(setup.preset, setup.customWidthIn, setup.customHeightIn),
    options: {
      prefer_spreads: true,
      include_cover: true,
      style: doc.style || setup.style || "classic",
      ...(itinerary ? { story_recipe: "itinerary" } : {}),
      ...(itinerary && setup.openingSpreads ? { opening_spreads: setup.openingSpreads } : {}),
    },
    ...(setup.photoCount
      ? {
          photo_count: Math.min(
            photos.length,
            Math.max(1, setup.photoCount - (request.keptPhotoCount ?? 0)),
          ),
        }
      : {}),
  };
}

export async function runAutoLayout(
  doc: AlbumDocument,
  options: AutoLayoutOptions = {},
): Promise<AlbumDocument> {
  const started = performance.now();
  const say = options.onMessage ?? (() => undefined);
  say(BUILDING_LAYOUT_MESSAGE);
  const session = await waitForAlbumEditorSession(doc.sessionId, 5, 50);
  if (!session) throw new Error("Editor session not found");
  const request = autoLayoutRequest(doc, session.setup, options.request);
  const generated = await generateAlbum(
    doc.bookingId,
    doc.albumId,
    { ...request, wait_for_analysis: false },
    {
      fileType: session.setup.fileType,
      analysisMode: options.analysisMode ?? "refresh-metadata",
      onProgress: (progress) => say(progress.message),
      signal: options.signal,
    },
  );
  const layout: GenerateResponse = { album: generated.album, photos: generated.photos };
  const next = albumDocumentFromGeneration({
    sessionId: doc.sessionId,
    bookingId: doc.bookingId,
    albumId: doc.albumId,
    clientName: doc.clientName,
    response: layout,
    pickerPhotos: doc.photos,
    selectedPhotoIds: doc.selectedPhotoIds,
    preferSpreads: true,
  });
  const stored = next as unknown as StoredDocument;
  await saveAlbumDraft(doc.albumId || doc.bookingId, layout);
  await saveAlbumEditorSession({ ...session, generateResponse: layout, document: stored });
  if (session.historyId) {
    await updateAlbumHistoryEntry(session.historyId, {
      generateResponse: layout,
      document: stored,
    });
  }
  performance.measure(AUTO_LAYOUT_MEASURE, {
    start: started,
    detail: { photos: request.selected_photo_ids.length, spreads: next.spreads.length },
  });
  return next;
}
