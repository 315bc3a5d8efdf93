// The album's photos as the picker sees them: loaded (cached first), analysis asked for the
// photos never analysed, the selection taken from the client's picks, from a matching history
// entry or from the service's automatic choice, and the analysis watched until it completes.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  analyzeAlbumPhotos,
  findLatestAlbumEntry,
  getAlbumAnalysisStatus,
  historySelectedPhotoIds,
  isSameAlbumSetup,
  loadAlbumHistoryEntry,
  type AlbumAnalysisStatus,
  type AlbumPhoto,
  type AlbumSetup,
} from "../../lib";
import {
  invalidateAlbumPhotos,
  invalidateAutoSelect,
  loadAlbumPhotos,
  loadAutoSelect as loadAutoSelectAnswer,
  peekAlbumPhotos,
  type AutoSelectAnswer,
} from "../../albums";
import { errorText, useToast } from "../../ui";
import {
  analysisInProgress,
  isHiddenPhoto,
  photoIdOf,
  type FlowSetup,
  type PickerView,
  type SelectionSource,
  type WizardBooking,
} from "../lib";

export const ANALYSIS_POLL_MS = 4000;
export const AUTOSELECT_REFRESH_MS = 5000;

interface WatchArgs {
  bookingId: string | null;
  albumId: string | null;
  setup: FlowSetup;
  historySetup: AlbumSetup;
  pickedIds: string[];
  bookings: readonly WizardBooking[];
}

const neverAnalysed = (p: AlbumPhoto) => p.analysis_status == null || p.analysis_status === "";
const answerIds = (answer: AutoSelectAnswer): string[] =>
  Array.isArray(answer.photo_ids) ? answer.photo_ids.map(String) : [];
const warningsOf = (answer: AutoSelectAnswer | null): string[] =>
  Array.isArray(answer?.warnings) ? (answer.warnings as unknown[]).map(String) : [];

export function useAlbumPhotoWatch({
  bookingId,
  albumId,
  setup,
  historySetup,
  pickedIds,
  bookings,
}: WatchArgs) {
  const { showToast } = useToast();
  const [photos, setPhotos] = useState<AlbumPhoto[]>([]);
  const [loadingPhotos, setLoadingPhotos] = useState(false);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [selectionSource, setSelectionSource] = useState<SelectionSource>("none");
  const [pickerView, setPickerView] = useState<PickerView>("recommended");
  const [autoSelect, setAutoSelect] = useState<AutoSelectAnswer | null>(null);
  const [autoSelectLoading, setAutoSelectLoading] = useState(false);
  const [analysisStatus, setAnalysisStatus] = useState<AlbumAnalysisStatus | null>(null);
  const [reloadNonce, setReloadNonce] = useState(0);
  // Photos sent for analysis restart the watch: it may have ended before they were sent.
  const [watchNonce, setWatchNonce] = useState(0);
  const analysed = useRef(new Set<string>());
  const picks = useRef(pickedIds);
  picks.current = pickedIds;
  const photosRef = useRef(photos);
  photosRef.current = photos;
  const sourceRef = useRef(selectionSource);
  sourceRef.current = selectionSource;
  const chosenByHand = () => sourceRef.current === "manual";

  const reset = useCallback(() => {
    setPhotos([]);
    setSelected(new Set());
    setSelectionSource("none");
    setPickerView("recommended");
    setAutoSelect(null);
    setAnalysisStatus(null);
  }, []);

  const applyAnswer = useCallback((answer: AutoSelectAnswer, first: boolean, asked: boolean) => {
    // The client's picks win over any answer, also one from an earlier request.
    if (picks.current.length > 0) return;
    setAutoSelect(answer);
    // A background refresh never overwrites photos the user chose by hand; "Reset" does.
    if (sourceRef.current === "manual" && !asked) return;
    const ids = answerIds(answer);
    if (ids.length > 0) {
      setSelected(new Set(ids));
      setPickerView("recommended");
      setSelectionSource("autoselect");
    } else if (first && photosRef.current.some((p) => !isHiddenPhoto(p))) {
      setPickerView("edit");
    }
  }, []);

  const askAutoSelect = useCallback(
    (refresh: boolean, asked = refresh) => {
      if (!bookingId || !albumId) return Promise.resolve();
      setAutoSelectLoading(true);
      let first = true;
      return loadAutoSelectAnswer(bookingId, albumId, {
        maxPages: setup.maxPages,
        photoCount: setup.photoCount ?? undefined,
        refresh,
        onUpdate: (answer) => {
          applyAnswer(answer, first, asked);
          first = false;
        },
      })
        .catch((error: unknown) =>
          showToast(errorText(error, "Failed to load photo recommendations"), "error"),
        )
        .finally(() => setAutoSelectLoading(false));
    },
    [bookingId, albumId, setup.maxPages, setup.photoCount, applyAnswer, showToast],
  );

  const sendForAnalysis = useCallback(
    (list: AlbumPhoto[], onlyIds: string[] | null) => {
      if (!bookingId || !albumId) return;
      const wanted = onlyIds ? new Set(onlyIds) : null;
      const ids = list
        .filter(neverAnalysed)
        .map(photoIdOf)
        .filter((id) => !wanted || wanted.has(id));
      if (ids.length === 0) return;
      analyzeAlbumPhotos(bookingId, albumId, ids)
        .then(() => setWatchNonce((n) => n + 1))
        .catch(() => {});
    },
    [bookingId, albumId],
  );

  // Photos, then the selection, whenever the booking or album change.
  useEffect(() => {
    if (!bookingId || !albumId) return;
    let live = true;
    const cached = peekAlbumPhotos(albumId, "edited");
    if (cached) setPhotos(cached);
    setLoadingPhotos(!cached);
    const load = async () => {
      let list: AlbumPhoto[];
      try {
        list = await loadAlbumPhotos(bookingId, albumId, "edited", {
          onUpdate: (fresh) => live && setPhotos(fresh),
        });
      } catch (error) {
        if (live) showToast(errorText(error, "Failed to load photos"), "error");
        return;
      } finally {
        if (live) setLoadingPhotos(false);
      }
      if (!live) return;
      const picked = picks.current;
      if (!analysed.current.has(albumId)) {
        analysed.current.add(albumId);
        sendForAnalysis(list, picked.length > 0 ? picked : null);
      }
      // Reloaded photos (the analysis finished) keep what the user chose by hand.
      if (chosenByHand()) return;
      if (picked.length > 0) {
        const present = new Set(list.map(photoIdOf));
        setSelected(new Set(picked.filter((id) => present.has(id))));
        setSelectionSource("none");
        setPickerView("edit");
        return;
      }
      const latest = await findLatestAlbumEntry(bookingId, albumId, [...bookings]).catch(
        () => null,
      );
      const entry = latest ? await loadAlbumHistoryEntry(latest.id).catch(() => null) : null;
      // The user may have chosen photos by hand while the history was read.
      if (!live || chosenByHand()) return;
      if (entry?.generateResponse && isSameAlbumSetup(entry.setup, historySetup)) {
        setSelected(new Set(historySelectedPhotoIds(entry)));
        setSelectionSource("history");
        return;
      }
      await askAutoSelect(false);
    };
    void load();
    return () => {
      live = false;
    };
    // The setup is read when the album loads; changing it later asks nothing anew.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [bookingId, albumId, reloadNonce]);

  // The service's analysis, watched until it completes.
  useEffect(() => {
    if (!bookingId || !albumId) return;
    let live = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const poll = async () => {
      try {
        const picked = picks.current;
        const status = await getAlbumAnalysisStatus(bookingId, albumId, {
          fileType: "edited",
          ...(picked.length > 0 ? { selectedPhotoIds: picked } : {}),
        });
        if (!live) return;
        setAnalysisStatus(status);
        if (status.complete) {
          invalidateAlbumPhotos(albumId);
          invalidateAutoSelect(albumId);
          if (status.total > 0) setReloadNonce((n) => n + 1);
          return;
        }
      } catch {
        // Polling fails quietly and tries again.
      }
      if (live) timer = setTimeout(() => void poll(), ANALYSIS_POLL_MS);
    };
    void poll();
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [bookingId, albumId, watchNonce]);

  const running = analysisInProgress(analysisStatus, warningsOf(autoSelect));
  useEffect(() => {
    if (!running || pickedIds.length > 0) return;
    const timer = setInterval(() => void askAutoSelect(false), AUTOSELECT_REFRESH_MS);
    return () => clearInterval(timer);
  }, [running, pickedIds.length, askAutoSelect]);

  // Nothing selected and nothing loading: the recommended view has nothing to show.
  useEffect(() => {
    if (
      selected.size === 0 &&
      !loadingPhotos &&
      !autoSelectLoading &&
      pickerView === "recommended" &&
      photos.some((p) => !isHiddenPhoto(p))
    ) {
      setPickerView("edit");
    }
  }, [selected.size, loadingPhotos, autoSelectLoading, pickerView, photos]);

  const loadAutoSelect = useCallback(
    (reset: boolean) => {
      if (reset) {
        picks.current = [];
        sendForAnalysis(photosRef.current, null);
      }
      void askAutoSelect(reset).then(() => {
        if (photosRef.current.some((p) => !isHiddenPhoto(p))) {
          setSelected((current) => {
            if (current.size === 0) setPickerView("edit");
            return current;
          });
        }
      });
    },
    [askAutoSelect, sendForAnalysis],
  );

  return useMemo(
    () => ({
      photos,
      loadingPhotos,
      selected,
      setSelected,
      selectionSource,
      setSelectionSource,
      pickerView,
      setPickerView,
      autoSelect,
      autoSelectLoading,
      autoSelectWarnings: warningsOf(autoSelect),
      analysisStatus,
      reset,
      loadAutoSelect,
    }),
    [
      photos,
      loadingPhotos,
      selected,
      selectionSource,
      pickerView,
      autoSelect,
      autoSelectLoading,
      analysisStatus,
      reset,
      loadAutoSelect,
    ],
  );
}
