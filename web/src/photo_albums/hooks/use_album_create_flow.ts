// The album creation flow: booking, collections and setup, the album record at the service, the
// photos with their analysis and automatic selection, the user's selection, reuse of an album
// already generated the same way, generation with progress and cancellation, an empty album,
// and the hand-over to the album editor window.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  createBookingAlbum,
  completeAlbumHistoryEntry,
  discardGeneratingAlbum,
  discardStaleGeneratingAlbums,
  emitAlbumHistoryChanged,
  findGeneratingAlbum,
  findLatestAlbumEntry,
  findReusableAlbum,
  isSameAlbumSetup,
  loadAlbumHistoryEntry,
  log,
  newSessionId,
  openAlbumEditor,
  openAlbumEditorFromHistory,
  prepareAlbumHistory,
  saveAlbumDraft,
  startAlbumHistoryEntry,
  bookingClientName,
  type AlbumAnalysisStatus,
  type AlbumDocument as StoredDocument,
  type AlbumPhoto,
  type GenerateResponse,
  type PickerPhoto,
} from "../../lib";
import {
  GENERATION_PHASE_MESSAGES,
  albumDocumentFromGeneration,
  albumDocumentToServer,
  cacheAlbumImagesInBackground,
  cancelActiveGeneration,
  emptyAlbumDocument,
  generateAlbum,
  isGenerationCancelled,
  newCoverSpread,
  normalizeCoverOrder,
  invalidateAutoSelect,
} from "../../albums";
import { useToast, errorText } from "../../ui";
import {
  DEFAULT_FLOW_SETUP,
  addUntilLimit,
  analysisInProgress as analysisRunning,
  autoSelectSummary,
  bookingIdOf,
  cullSummary,
  cullSummaryLine,
  flowAlbumSize,
  generateRefusal,
  gridPhotos,
  historySetupOf,
  isHiddenPhoto,
  photoIdOf,
  photoLimitOf,
  pickerMetaLine,
  seededStart,
  selectionProgress,
  setupSizeLabel,
  type AlbumCreateConfig,
  type FlowSetup,
  type MomentsSeed,
  type PickerView,
  type SelectionSource,
  type WizardBooking,
} from "../lib";
import { useAlbumPhotoWatch } from "./use_album_photo_watch";

export interface AlbumCreateSetup extends FlowSetup {
  bookingId: string;
  sourceEventIds: string[];
}

const sameIdSet = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id) => b.includes(id));

const isAbort = (error: unknown) =>
  isGenerationCancelled(error) || (error instanceof DOMException && error.name === "AbortError");

function vibrate(ms: number) {
  try {
    navigator.vibrate?.(ms);
  } catch {
    // Not every device can.
  }
}

export function useAlbumCreateFlow(bookings: readonly WizardBooking[], onExit: () => void) {
  const { showToast } = useToast();
  const [createDialogOpen, setCreateDialogOpen] = useState(false);
  const [bookingId, setBookingId] = useState<string | null>(null);
  const [albumId, setAlbumId] = useState<string | null>(null);
  const [sourceEventIds, setSourceEventIds] = useState<string[]>([]);
  const [lockedSourceEventId, setLockedSourceEventId] = useState<string | null>(null);
  const [creatingAlbum, setCreatingAlbum] = useState(false);
  const [setup, setSetup] = useState<FlowSetup>(DEFAULT_FLOW_SETUP);
  const [momentsSeed, setMomentsSeed] = useState<MomentsSeed | null>(null);
  const [pickedIds, setPickedIds] = useState<string[]>([]);
  const [generating, setGenerating] = useState(false);
  const [generateStatus, setGenerateStatus] = useState("");
  const [generateSubtext, setGenerateSubtext] = useState("");
  const [generateWarnings, setGenerateWarnings] = useState<string[]>([]);
  const [previewId, setPreviewId] = useState<string | null>(null);
  const [matchingReadyId, setMatchingReadyId] = useState<string | null>(null);
  const [openingHistoryId, setOpeningHistoryId] = useState<string | null>(null);
  const [albumActionBusy, setAlbumActionBusy] = useState(false);
  const [starting, setStarting] = useState(false);
  const busy = useRef(false);
  const abort = useRef<AbortController | null>(null);
  const generatingEntry = useRef<string | null>(null);

  const booking = useMemo(
    () => bookings.find((b) => bookingIdOf(b) === bookingId) ?? null,
    [bookings, bookingId],
  );
  const clientName = booking ? bookingClientName(booking) : null;
  const historySetup = useMemo(() => historySetupOf(setup), [setup]);

  const watch = useAlbumPhotoWatch({
    bookingId,
    albumId,
    setup,
    historySetup,
    pickedIds,
    bookings,
  });
  const { photos, selected, setSelected, selectionSource, setSelectionSource } = watch;
  const { pickerView, setPickerView, analysisStatus, autoSelect, loadingPhotos } = watch;

  const resetNewAlbumWizard = useCallback(() => {
    setBookingId(null);
    setAlbumId(null);
    setSourceEventIds([]);
    setLockedSourceEventId(null);
    setSetup(DEFAULT_FLOW_SETUP);
    setMomentsSeed(null);
    setPickedIds([]);
    setPreviewId(null);
    setMatchingReadyId(null);
    setGenerateWarnings([]);
    watch.reset();
  }, [watch]);

  const leave = useCallback(() => {
    resetNewAlbumWizard();
    setCreateDialogOpen(false);
    onExit();
  }, [resetNewAlbumWizard, onExit]);

  const handleOpenCreateDialog = useCallback(() => {
    resetNewAlbumWizard();
    setCreateDialogOpen(true);
  }, [resetNewAlbumWizard]);

  const handleCloseCreateDialog = useCallback(() => {
    setCreateDialogOpen(false);
    if (!albumId) leave();
  }, [albumId, leave]);

  const seedFromInitialConfig = useCallback(
    (config: AlbumCreateConfig) => {
      resetNewAlbumWizard();
      const start = seededStart(config, DEFAULT_FLOW_SETUP.maxPages);
      setBookingId(start.bookingId);
      setSourceEventIds(start.sourceEventIds);
      setLockedSourceEventId(start.lockedSourceEventId);
      setSetup({ ...DEFAULT_FLOW_SETUP, photoCount: start.photoCount, maxPages: start.maxPages });
      setMomentsSeed(start.momentsSeed);
      setPickedIds(start.pickedIds);
      setCreateDialogOpen(true);
    },
    [resetNewAlbumWizard],
  );

  const handleCreateContinue = useCallback(
    async (next: AlbumCreateSetup): Promise<boolean> => {
      const { bookingId: nextBooking, sourceEventIds: nextEvents, ...nextSetup } = next;
      setSetup(nextSetup);
      if (albumId && bookingId === nextBooking && sameIdSet(sourceEventIds, nextEvents)) {
        setCreateDialogOpen(false);
        return true;
      }
      setBookingId(nextBooking);
      setSourceEventIds(nextEvents);
      setAlbumId(null);
      setMatchingReadyId(null);
      watch.reset();
      setCreatingAlbum(true);
      try {
        const created = await createBookingAlbum(nextBooking, {
          sourceEventIds: nextEvents,
          albumSize: flowAlbumSize(nextSetup),
          maxPages: nextSetup.maxPages,
        });
        setAlbumId(created.album_id);
        setCreateDialogOpen(false);
        if (created.reused_existing) showToast("Reusing the existing photobook for this setup");
        return true;
      } catch (error) {
        showToast(errorText(error, "Failed to create album"), "error");
        return false;
      } finally {
        setCreatingAlbum(false);
      }
    },
    [albumId, bookingId, sourceEventIds, watch, showToast],
  );

  const togglePhoto = useCallback(
    (id: string) => {
      setSelected((current) => {
        const next = new Set(current);
        if (next.has(id)) next.delete(id);
        else next.add(id);
        return next;
      });
      setSelectionSource("manual");
    },
    [setSelected, setSelectionSource],
  );

  const loadAutoSelect = useCallback(
    (reset: boolean) => {
      if (reset) {
        // Resetting drops the client's picks for good.
        setPickedIds([]);
        setMomentsSeed(null);
      }
      watch.loadAutoSelect(reset);
    },
    [watch],
  );

  // Matching an album already generated with this setup and selection.
  useEffect(() => {
    if (!bookingId || !albumId) return;
    if (selected.size === 0) {
      if (selectionSource !== "history") setMatchingReadyId(null);
      return;
    }
    let live = true;
    findReusableAlbum(bookingId, albumId, historySetup, [...selected], {
      bookings: [...bookings],
      selectionFromHistory: selectionSource === "history",
    })
      .then((entry) => live && setMatchingReadyId(entry?.id ?? null))
      .catch(() => live && setMatchingReadyId(null));
    return () => {
      live = false;
    };
  }, [bookingId, albumId, historySetup, selected, selectionSource, bookings]);

  const analysisInProgress = analysisRunning(analysisStatus, watch.autoSelectWarnings);
  const reusing = matchingReadyId !== null || selectionSource === "history";
  const blockAlbumGenerate = analysisInProgress && selected.size > 0 && !reusing;
  const selectedPhotosNeedAnalysis = photos.some(
    (p) =>
      selected.has(photoIdOf(p)) &&
      p.analysis_status !== "ready" &&
      p.analysis_status !== "skipped",
  );

  const selectedPhotos = useCallback(
    () => photos.filter((p) => selected.has(photoIdOf(p))),
    [photos, selected],
  );

  const guardFails = () =>
    busy.current ||
    !bookingId ||
    !albumId ||
    selected.size === 0 ||
    generating ||
    openingHistoryId !== null ||
    blockAlbumGenerate;

  const reopenFromHistory = async (): Promise<void> => {
    if (!bookingId || !albumId) return;
    await discardStaleGeneratingAlbums();
    if (await findGeneratingAlbum(bookingId, albumId, [...bookings])) {
      showToast("Album is already generating — see Your albums", "error");
      leave();
      return;
    }
    let entryId = matchingReadyId;
    if (!entryId) {
      const reusable = await findReusableAlbum(bookingId, albumId, historySetup, [...selected], {
        bookings: [...bookings],
        selectionFromHistory: selectionSource === "history",
      });
      entryId = reusable?.id ?? null;
    }
    if (!entryId) {
      const latest = await findLatestAlbumEntry(bookingId, albumId, [...bookings]);
      const entry = latest ? await loadAlbumHistoryEntry(latest.id) : null;
      if (entry?.generateResponse && isSameAlbumSetup(entry.setup, historySetup))
        entryId = entry.id;
    }
    if (!entryId) {
      showToast("Could not open saved album", "error");
      return;
    }
    setOpeningHistoryId(entryId);
    try {
      if (await openAlbumEditorFromHistory(entryId)) {
        showToast("Album editor opened");
        leave();
      } else showToast("Could not open album", "error");
    } catch (error) {
      showToast(errorText(error, "Failed to open album"), "error");
    } finally {
      setOpeningHistoryId(null);
    }
  };

  const afterGeneration = async (entryId: string, layout: GenerateResponse, document: unknown) => {
    try {
      await saveAlbumDraft(albumId!, layout);
      await prepareAlbumHistory([...bookings]);
      await completeAlbumHistoryEntry(entryId, layout, document as StoredDocument);
      invalidateAutoSelect(albumId!);
      await emitAlbumHistoryChanged();
    } catch (error) {
      log.warn("albums", "Saving the generated album to history failed:", error);
      showToast(
        "Album opened, but saving to history failed — reopen from Your albums if needed",
        "error",
      );
    }
  };

  // A made album goes to the editor window with its history entry: a generated one opens on the
  // overview of its spreads, a blank one straight into editing.
  const handToEditor = (
    made: {
      sessionId: string;
      ids: string[];
      layout: GenerateResponse;
      document: unknown;
      entryId: string;
    },
    initialCanvasView: "overview" | "edit",
  ) =>
    openAlbumEditor({
      sessionId: made.sessionId,
      bookingId: bookingId!,
      albumId: albumId!,
      clientName: clientName ?? "",
      setup: historySetup,
      selectedPhotoIds: made.ids,
      pickerPhotos: photos as PickerPhoto[],
      generateResponse: made.layout,
      document: made.document as StoredDocument,
      initialCanvasView,
      historyId: made.entryId,
    });

  const generateNew = async () => {
    const chosen = selectedPhotos();
    const ids = chosen.map(photoIdOf);
    const controller = new AbortController();
    abort.current = controller;
    setGenerating(true);
    setGenerateStatus("Starting album design…");
    setGenerateSubtext(GENERATION_PHASE_MESSAGES.analyze);
    setGenerateWarnings([]);
    cacheAlbumImagesInBackground(bookingId!, albumId!, chosen, { signal: controller.signal });
    let entryId: string;
    try {
      entryId = await startAlbumHistoryEntry({
        bookingId: bookingId!,
        albumId: albumId!,
        clientName: clientName ?? "",
        bookingTitle: typeof booking?.title === "string" ? booking.title : "",
        setup: historySetup,
        selectedPhotoIds: ids,
        pickerPhotos: photos as PickerPhoto[],
        message: "Starting album design…",
      });
      generatingEntry.current = entryId;
      await emitAlbumHistoryChanged();
    } catch (error) {
      showToast(errorText(error, "Failed to start album"), "error");
      setGenerating(false);
      return;
    }
    try {
      const result = await generateAlbum(
        bookingId!,
        albumId!,
        {
          selected_photo_ids: ids,
          max_pages: setup.maxPages,
          album_size: flowAlbumSize(setup),
          options: { prefer_spreads: true, include_cover: true, style: "classic" },
          ...(setup.photoCount !== null ? { photo_count: setup.photoCount } : {}),
          wait_for_analysis: false,
        },
        {
          signal: controller.signal,
          fileType: "edited",
          onProgress: (progress) => {
            setGenerateStatus(progress.message);
            setGenerateSubtext(GENERATION_PHASE_MESSAGES[progress.phase]);
          },
          onWarnings: setGenerateWarnings,
        },
      );
      const layout: GenerateResponse = { album: result.album, photos: result.photos };
      const sessionId = newSessionId();
      const document = albumDocumentFromGeneration({
        sessionId,
        bookingId: bookingId!,
        albumId: albumId!,
        clientName: clientName ?? "",
        response: layout as never,
        pickerPhotos: photos as Record<string, unknown>[],
        selectedPhotoIds: ids,
        preferSpreads: true,
      });
      await handToEditor({ sessionId, ids, layout, document, entryId }, "overview");
      generatingEntry.current = null;
      showToast("Album ready — editing in a new window");
      void afterGeneration(entryId, layout, document);
      leave();
    } catch (error) {
      await discardGeneratingAlbum(entryId).catch(() => {});
      await emitAlbumHistoryChanged().catch(() => {});
      if (!isAbort(error)) showToast(errorText(error, "Generation failed"), "error");
    } finally {
      generatingEntry.current = null;
      abort.current = null;
      setGenerating(false);
      setGenerateStatus("");
      setGenerateSubtext("");
    }
  };

  const handleOpenEditor = async () => {
    if (guardFails()) return;
    const refusal = generateRefusal({
      selected: selected.size,
      photoCount: setup.photoCount,
      maxPages: setup.maxPages,
    });
    if (refusal) {
      showToast(refusal, "error");
      return;
    }
    busy.current = true;
    setAlbumActionBusy(true);
    vibrate(20);
    try {
      if (reusing) await reopenFromHistory();
      else await generateNew();
    } finally {
      busy.current = false;
      setAlbumActionBusy(false);
    }
  };

  const handleCancelGenerate = async () => {
    const entryId = generatingEntry.current;
    abort.current?.abort();
    await cancelActiveGeneration(albumId ?? undefined);
    if (entryId) {
      await discardGeneratingAlbum(entryId).catch(() => {});
      await emitAlbumHistoryChanged().catch(() => {});
    }
    setGenerating(false);
  };

  const handleStartFromScratch = async () => {
    if (guardFails()) return;
    busy.current = true;
    setAlbumActionBusy(true);
    setStarting(true);
    try {
      const chosen = selectedPhotos();
      const ids = chosen.map(photoIdOf);
      const sessionId = newSessionId();
      const title =
        (typeof booking?.title === "string" && booking.title.trim()) || clientName || "Album";
      const base = emptyAlbumDocument({
        sessionId,
        bookingId: bookingId!,
        albumId: albumId!,
        clientName: clientName ?? "",
        setup: {
          title,
          albumSize: flowAlbumSize(setup),
          options: {
            prefer_spreads: true,
            include_cover: true,
            page_count_includes_cover: false,
            style: "classic",
          },
          pageBudget: { max_pages: setup.maxPages, used_pages: 0 },
          style: "classic",
          photos: chosen as never,
          selectedPhotoIds: ids,
        },
      });
      const document = {
        ...base,
        spreads: normalizeCoverOrder([newCoverSpread("front-cover")]),
        generatedAt: new Date().toISOString(),
      };
      const layout = albumDocumentToServer(document) as unknown as GenerateResponse;
      cacheAlbumImagesInBackground(bookingId!, albumId!, chosen);
      const entryId = await startAlbumHistoryEntry({
        bookingId: bookingId!,
        albumId: albumId!,
        clientName: clientName ?? "",
        bookingTitle: typeof booking?.title === "string" ? booking.title : "",
        setup: historySetup,
        selectedPhotoIds: ids,
        pickerPhotos: photos as PickerPhoto[],
        message: "Blank album",
      });
      await completeAlbumHistoryEntry(entryId, layout, document as unknown as StoredDocument);
      await emitAlbumHistoryChanged();
      await handToEditor({ sessionId, ids, layout, document, entryId }, "edit");
      showToast("Blank album open — drag photos onto ＋ in the timeline to add spreads");
      saveAlbumDraft(albumId!, layout).catch((error: unknown) =>
        log.warn("albums", "[album] saving blank album draft failed:", error),
      );
      leave();
    } catch (error) {
      showToast(errorText(error, "Couldn't start a blank album"), "error");
    } finally {
      busy.current = false;
      setAlbumActionBusy(false);
      setStarting(false);
    }
  };

  const hiddenPhotos = photos.filter(isHiddenPhoto);
  const editModePhotos = photos.filter((p) => !isHiddenPhoto(p));
  const summary = cullSummary(photos);
  const grid = gridPhotos({
    view: pickerView,
    photos,
    selected,
    loading: loadingPhotos || watch.autoSelectLoading,
  });
  const previewIndex = previewId ? grid.findIndex((p) => photoIdOf(p) === previewId) : -1;

  return {
    createDialogOpen,
    bookingId,
    albumId,
    sourceEventIds,
    creatingAlbum,
    lockedSourceEventId,
    ...setup,
    setup,
    momentsSeed,
    pickedIds,
    booking,
    clientName,
    photos,
    selected,
    loadingPhotos,
    generating,
    generateStatus,
    generateSubtext,
    generateWarnings,
    previewId,
    matchingReadyId,
    openingHistoryId,
    albumActionBusy,
    starting,
    autoSelectLoading: watch.autoSelectLoading,
    albumAnalysisStatus: analysisStatus as AlbumAnalysisStatus | null,
    pickerView,
    selectionSource: selectionSource as SelectionSource,
    visiblePhotos: photos,
    editModePhotos,
    hiddenPhotos,
    gridPhotos: grid,
    cullSummary: summary,
    cullSummaryLine: cullSummaryLine(summary),
    autoSelectSummary: autoSelectSummary(autoSelect),
    analysisInProgress,
    selectedPhotosNeedAnalysis,
    blockAlbumGenerate,
    reusing,
    photoLimit: photoLimitOf(setup.photoCount),
    overPhotoLimit: selected.size > photoLimitOf(setup.photoCount),
    selectionProgress: selectionProgress(selected.size, setup.photoCount),
    pickerMetaLine: pickerMetaLine(clientName, setupSizeLabel(setup), setup.maxPages),
    previewPhoto: previewIndex >= 0 ? grid[previewIndex] : null,
    previewIndex,
    handleOpenCreateDialog,
    handleCloseCreateDialog,
    handleBack: leave,
    resetNewAlbumWizard,
    seedFromInitialConfig,
    handleCreateContinue,
    togglePhoto,
    setSelected,
    setSelectionSource,
    setPickerView: setPickerView as (view: PickerView) => void,
    setPreviewId,
    setPhotoCount: (photoCount: number | null) => setSetup((s) => ({ ...s, photoCount })),
    addPhotos: (ids: string[]) => {
      setSelected((current) => addUntilLimit(current, ids));
      setSelectionSource("manual");
    },
    loadAutoSelect,
    handleOpenEditor: () => void handleOpenEditor(),
    handleStartFromScratch: () => void handleStartFromScratch(),
    handleCancelGenerate: () => void handleCancelGenerate(),
  };
}

export type AlbumCreateFlow = ReturnType<typeof useAlbumCreateFlow>;
export type { AlbumPhoto };
