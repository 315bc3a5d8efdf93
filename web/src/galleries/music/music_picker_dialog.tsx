// Adds a background track to a gallery (or hands it to a photobook): search the catalogue, reuse
// a favourite, or upload a file; then trim where it starts and stops.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  adoptSelectionMusic,
  getSelectionMusicEncore,
  getSelectionMusicPreview,
  openFilesDialog,
  presignSelectionMusic,
  resolveMediaUrl,
  searchSelectionMusic,
  statFile,
  updateSelectionDesign,
  uploadFile,
  type MusicTrack,
  type SelectionDesign,
} from "../../lib";
import { Button, DialogOverlay, Tabs, errorText, useDialogKeys, useToast } from "../../ui";
import { localPreviewUrl } from "./local_preview";
import {
  encoreChoice,
  encoreIsUpload,
  linkChoice,
  type MusicChoice,
  type SavedMusicChoice,
} from "./music_choice";
import { MusicSearchResultRow } from "./music_search_result_row";
import { MusicTrimmer } from "./music_trimmer";
import {
  MUSIC_EXTENSIONS,
  MUSIC_SEARCH_DEBOUNCE_MS,
  MUSIC_SEARCH_MIN_CHARS,
  musicArtistLabel,
  musicContentType,
  trimSeconds,
  uploadRefusal,
  type TrimWindow,
} from "./music_tracks";

export interface MusicPickerDialogProps {
  open: boolean;
  onClose: () => void;
  selectionId: string;
  onSaved?: (design: SelectionDesign) => void;
  onSaveChoice?: (choice: SavedMusicChoice) => Promise<void> | void;
  target?: "gallery" | "photobook";
}

type Tab = "search" | "favorites" | "upload";

export function MusicPickerDialog(props: MusicPickerDialogProps) {
  const { open, selectionId, target = "gallery" } = props;
  const { showToast } = useToast();
  const [tab, setTab] = useState<Tab>("search");
  const [query, setQuery] = useState("");
  const [applied, setApplied] = useState("");
  const [results, setResults] = useState<MusicTrack[]>([]);
  const [searching, setSearching] = useState(false);
  const [searchError, setSearchError] = useState<string | null>(null);
  const [favorites, setFavorites] = useState<MusicTrack[]>([]);
  const [choice, setChoice] = useState<MusicChoice | null>(null);
  const [duration, setDuration] = useState(0);
  const [trim, setTrim] = useState<TrimWindow>({ start: 0, end: 0 });
  const [playingId, setPlayingId] = useState<string | null>(null);
  const [loadingId, setLoadingId] = useState<string | null>(null);
  const [opening, setOpening] = useState(false);
  const [saving, setSaving] = useState(false);
  const previewRef = useRef<HTMLAudioElement | null>(null);
  const urlCache = useRef(new Map<string, string>());
  const searchNumber = useRef(0);
  const blobUrl = useRef<string | null>(null);
  useDialogKeys(open, props.onClose);

  const releaseBlob = () => {
    if (blobUrl.current) URL.revokeObjectURL(blobUrl.current);
    blobUrl.current = null;
  };
  // Each preview started or stopped, and each closing, is a new turn: an address or a start that
  // arrives for an older turn is dropped, so nothing plays once the picker is closed.
  const previewTurn = useRef(0);
  const stopPreview = () => {
    previewTurn.current += 1;
    previewRef.current?.pause();
    setPlayingId(null);
  };
  const choose = (next: MusicChoice | null, knownDuration = 0) => {
    if (
      choice?.kind === "upload" &&
      choice.previewUrl !== (next as { previewUrl?: string })?.previewUrl
    )
      releaseBlob();
    setChoice(next);
    setDuration(knownDuration);
    setTrim({ start: 0, end: knownDuration });
  };

  // Closing forgets everything the picker held.
  useEffect(() => {
    if (open) return;
    searchNumber.current++;
    previewTurn.current += 1;
    previewRef.current?.pause();
    releaseBlob();
    urlCache.current.clear();
    setTab("search");
    setQuery("");
    setApplied("");
    setResults([]);
    setSearchError(null);
    setFavorites([]);
    setChoice(null);
    setPlayingId(null);
  }, [open]);
  useEffect(() => () => releaseBlob(), []);

  useEffect(() => {
    if (!open) return;
    let live = true;
    getSelectionMusicEncore(selectionId)
      .then((answer) => live && setFavorites(answer.tracks ?? []))
      .catch(() => live && setFavorites([]));
    return () => {
      live = false;
    };
  }, [open, selectionId]);

  useEffect(() => {
    const timer = window.setTimeout(() => setApplied(query.trim()), MUSIC_SEARCH_DEBOUNCE_MS);
    return () => window.clearTimeout(timer);
  }, [query]);

  useEffect(() => {
    const number = ++searchNumber.current;
    setSearchError(null);
    if (!open || applied.length < MUSIC_SEARCH_MIN_CHARS) {
      setResults([]);
      setSearching(false);
      return;
    }
    setSearching(true);
    searchSelectionMusic(selectionId, applied).then(
      (answer) => {
        if (number !== searchNumber.current) return;
        setResults(answer.tracks ?? []);
        setSearching(false);
      },
      (error) => {
        if (number !== searchNumber.current) return;
        setResults([]);
        setSearchError(errorText(error) || "Could not search music");
        setSearching(false);
      },
    );
  }, [open, applied, selectionId]);

  useEffect(() => {
    if (tab === "favorites" && favorites.length === 0) setTab("search");
  }, [tab, favorites.length]);

  const previewUrl = useCallback(
    async (track: MusicTrack) => {
      const cached = urlCache.current.get(track.id);
      if (cached) return cached;
      const url =
        resolveMediaUrl(track.audioUrl) ??
        (await getSelectionMusicPreview(selectionId, track.id)).url;
      urlCache.current.set(track.id, url);
      return url;
    },
    [selectionId],
  );

  const togglePreview = async (track: MusicTrack) => {
    const media = previewRef.current;
    if (!media) return;
    if (playingId === track.id) {
      stopPreview();
      return;
    }
    media.pause();
    setPlayingId(null);
    setLoadingId(track.id);
    const turn = ++previewTurn.current;
    try {
      const url = await previewUrl(track);
      if (turn !== previewTurn.current) return;
      media.src = url;
      media.muted = false;
      media.volume = 1;
      await media.play();
      if (turn !== previewTurn.current) media.pause();
      else setPlayingId(track.id);
    } catch {
      if (turn === previewTurn.current) showToast("Could not play this preview", "error");
    } finally {
      if (turn === previewTurn.current) setLoadingId(null);
    }
  };

  const selectResult = async (track: MusicTrack) => {
    stopPreview();
    try {
      choose(linkChoice(track, await previewUrl(track)), track.duration ?? 0);
    } catch (error) {
      showToast(errorText(error) || "Could not load this track", "error");
    }
  };
  const selectFavorite = (track: MusicTrack) => {
    stopPreview();
    const next = encoreChoice(track);
    if (!next) showToast("Could not load this track", "error");
    else choose(next, track.duration ?? 0);
  };

  const pickFile = async () => {
    setOpening(true);
    try {
      const paths = await openFilesDialog({
        multiple: false,
        filters: [{ name: "Audio", extensions: MUSIC_EXTENSIONS }],
      });
      if (!paths || paths.length !== 1) return;
      const file = await statFile(paths[0]);
      const refusal = uploadRefusal(file.size);
      if (refusal) {
        showToast(refusal, "error");
        return;
      }
      const contentType = musicContentType(file.name);
      const url = await localPreviewUrl(file.path || paths[0], file.size, contentType);
      choose({
        kind: "upload",
        name: file.name,
        path: paths[0],
        size: file.size,
        contentType,
        previewUrl: url,
      });
      blobUrl.current = url;
    } catch (error) {
      showToast(errorText(error) || "Could not open file picker", "error");
    } finally {
      setOpening(false);
    }
  };

  const save = async () => {
    if (!choice) return;
    setSaving(true);
    const { start_seconds, end_seconds } = trimSeconds(trim, duration);
    try {
      let design: SelectionDesign | null = null;
      if (choice.kind === "upload") {
        const presign = await presignSelectionMusic(selectionId, {
          fileName: choice.name,
          contentType: choice.contentType,
          size: choice.size,
        });
        const result = await uploadFile({
          url: presign.presignedUrl,
          filePath: choice.path,
          fileId: `gallery-music-${presign.storageKey}`,
          contentType: choice.contentType,
        });
        if (!result.success) throw new Error(result.error || "Upload failed");
        if (props.onSaveChoice) {
          await props.onSaveChoice({
            source: "upload",
            storage_key: presign.storageKey,
            track_name: choice.name,
            start_seconds,
            end_seconds,
          });
        } else {
          design = await updateSelectionDesign(selectionId, {
            music_source: "upload",
            music_storage_key: presign.storageKey,
            music_start_seconds: start_seconds,
            music_end_seconds: end_seconds,
          });
        }
      } else if (choice.kind === "encore") {
        if (encoreIsUpload(choice)) {
          const saved = {
            source: "upload" as const,
            storage_key: choice.storageKey ?? "",
            track_name: choice.trackName,
            start_seconds,
            end_seconds,
          };
          if (props.onSaveChoice) await props.onSaveChoice(saved);
          else
            design = await updateSelectionDesign(selectionId, {
              music_source: "upload",
              music_storage_key: saved.storage_key,
              music_track_name: saved.track_name,
              music_start_seconds: start_seconds,
              music_end_seconds: end_seconds,
            });
        } else if (props.onSaveChoice) {
          await props.onSaveChoice({
            source: "link",
            url: choice.audioUrl,
            track_name: choice.trackName,
          });
        } else {
          design = await updateSelectionDesign(selectionId, {
            music_source: "link",
            music_url: choice.audioUrl,
            music_track_name: choice.trackName,
          });
        }
      } else if (props.onSaveChoice) {
        await props.onSaveChoice({
          adopt_track_id: choice.id,
          track_name: choice.trackName,
          start_seconds,
          end_seconds,
        });
      } else {
        design = await adoptSelectionMusic(selectionId, {
          trackId: choice.id,
          trackName: choice.trackName,
          music_start_seconds: start_seconds,
          music_end_seconds: end_seconds,
        });
      }
      if (design && !props.onSaveChoice) props.onSaved?.(design);
      showToast(`Music added to ${target}`, "success");
      props.onClose();
    } catch (error) {
      showToast(errorText(error) || "Could not add track", "error");
    } finally {
      setSaving(false);
    }
  };

  if (!open) return null;
  const where = target === "gallery" ? "gallery" : "photobook";
  const description = choice
    ? `Preview the track and set where it starts and stops in the ${where}.`
    : target === "gallery"
      ? "Play a track in the background while clients browse their gallery."
      : "Play a track while clients flip through their photobook.";
  const tabs = [
    { value: "search" as const, label: "Search" },
    ...(favorites.length > 0
      ? [{ value: "favorites" as const, label: "Your favorite music" }]
      : []),
    { value: "upload" as const, label: "Upload" },
  ];
  const cannotSave = !choice || saving || (duration > 0 && trim.end <= trim.start);

  return (
    <DialogOverlay
      onClose={props.onClose}
      labelledBy="music-picker-title"
      panelClassName="w-[560px] max-w-full"
    >
      <div className="flex flex-col gap-4 p-6" data-testid="music-picker">
        <div>
          <h2 id="music-picker-title" className="text-[16px] font-semibold">
            {target === "gallery" ? "Add gallery music" : "Photobook music"}
          </h2>
          <p className="mt-1 text-[12px] text-nobra-gray-400">{description}</p>
        </div>
        <audio ref={previewRef} hidden onEnded={() => setPlayingId(null)} />
        {choice ? (
          <MusicTrimmer
            title={choice.kind === "upload" ? choice.name : choice.title}
            subtitle={choice.kind === "upload" ? "Your upload" : choice.artistName}
            src={choice.kind === "upload" ? choice.previewUrl : resolveMediaUrl(choice.audioUrl)}
            duration={duration}
            window={trim}
            onDuration={setDuration}
            onWindow={setTrim}
            backLabel={choice.kind === "upload" ? "Change file" : "Back to list"}
            onBack={() => (choice.kind === "upload" ? void pickFile() : choose(null))}
          />
        ) : (
          <>
            <Tabs
              options={tabs}
              value={tab}
              onChange={(next) => {
                stopPreview();
                choose(null);
                setTab(next);
              }}
              aria-label="Music source"
            />
            <div className="min-h-[260px]">
              {tab === "search" && (
                <div className="flex flex-col gap-3">
                  <input
                    aria-label="Search music"
                    autoFocus
                    className="h-9 w-full rounded-button bg-nobra-surface px-3 text-[13px] ring-1 ring-nobra-border"
                    placeholder="Search for a mood, genre, or artist…"
                    value={query}
                    onChange={(e) => setQuery(e.target.value)}
                  />
                  {searching ? (
                    <ul className="flex flex-col gap-2" aria-busy="true">
                      {[0, 1, 2].map((n) => (
                        <li key={n} className="h-11 animate-pulse rounded-card bg-nobra-surface" />
                      ))}
                    </ul>
                  ) : searchError ? (
                    <p className="text-[12px] text-nobra-red">{searchError}</p>
                  ) : applied.length >= MUSIC_SEARCH_MIN_CHARS && results.length === 0 ? (
                    <div className="py-8 text-center">
                      <p className="text-[13px] font-medium">No matches</p>
                      <p className="mt-1 text-[12px] text-nobra-gray-400">
                        Try another mood, genre, or a shorter search term.
                      </p>
                    </div>
                  ) : (
                    <ul className="flex max-h-[300px] flex-col overflow-y-auto">
                      {results.map((track) => (
                        <MusicSearchResultRow
                          key={track.id}
                          track={track}
                          playing={playingId === track.id}
                          loading={loadingId === track.id}
                          onTogglePreview={() => void togglePreview(track)}
                          onSelect={() => void selectResult(track)}
                        />
                      ))}
                    </ul>
                  )}
                </div>
              )}
              {tab === "favorites" && (
                <div className="flex flex-col gap-2">
                  <p className="text-[12px] text-nobra-gray-400">
                    Music you have already used in other galleries.
                  </p>
                  <ul className="flex max-h-[300px] flex-col overflow-y-auto">
                    {favorites.map((track) => (
                      <MusicSearchResultRow
                        key={track.id}
                        track={track}
                        subtitle={usedInSubtitle(track)}
                        playing={playingId === track.id}
                        loading={loadingId === track.id}
                        onTogglePreview={() => void togglePreview(track)}
                        onSelect={() => selectFavorite(track)}
                      />
                    ))}
                  </ul>
                </div>
              )}
              {tab === "upload" && (
                <div className="flex h-full flex-col items-center justify-center gap-2 rounded-card border border-dashed border-nobra-border py-12">
                  <Button variant="secondary" disabled={opening} onClick={() => void pickFile()}>
                    {opening ? "Opening…" : "Choose an audio file"}
                  </Button>
                  <p className="text-[12px] text-nobra-gray-400">
                    MP3, M4A, AAC, WAV or OGG · up to 20MB
                  </p>
                </div>
              )}
            </div>
          </>
        )}
        <div className="flex justify-end gap-2">
          {!choice && (
            <Button variant="ghost" onClick={props.onClose}>
              Cancel
            </Button>
          )}
          <Button disabled={cannotSave} onClick={() => void save()}>
            {saving ? "Saving…" : "Add music"}
          </Button>
        </div>
      </div>
    </DialogOverlay>
  );
}

function usedInSubtitle(track: MusicTrack): string {
  const artist = musicArtistLabel(track.artistName);
  const used = Array.isArray(track.usedIn)
    ? track.usedIn.filter((t) => typeof t === "string" && t).join(", ")
    : typeof track.usedIn === "string"
      ? track.usedIn
      : "";
  return used ? `${artist} · ${used}` : artist;
}
