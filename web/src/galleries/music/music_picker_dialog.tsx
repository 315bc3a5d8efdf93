// Adds a background track to a gallery (or hands it to a photobook): search the catalogue, reuse
// a favourite, or upload a file; then trim where it starts and stops.
import { useEffect, useRef, useState } from "react";
import {
  adoptSelectionMusic,
  getSelectionMusicEncore,
  openFilesDialog,
  presignSelectionMusic,
  resolveMediaUrl,
  statFile,
  updateSelectionDesign,
  uploadFile,
  type MusicTrack,
  type SelectionDesign,
} from "../../lib";
import {
  Button,
  DialogOverlay,
  SearchPickerPanel,
  Tabs,
  errorText,
  useDialogKeys,
  useToast,
} from "../../ui";
import { localPreviewUrl } from "./local_preview";
import {
  encoreChoice,
  galleryMusicSave,
  linkChoice,
  savedMusicChoice,
  type MusicChoice,
  type SavedMusicChoice,
} from "./music_choice";
import { MusicSearchResultRow } from "./music_search_result_row";
import { MusicTrimmer } from "./music_trimmer";
import {
  MUSIC_EXTENSIONS,
  musicArtistLabel,
  musicContentType,
  trimSeconds,
  uploadRefusal,
  type TrimWindow,
} from "./music_tracks";
import { useMusicSearch } from "./use_music_search";
import { useTrackPreview } from "./use_track_preview";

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
  const [favorites, setFavorites] = useState<MusicTrack[]>([]);
  const [choice, setChoice] = useState<MusicChoice | null>(null);
  const [duration, setDuration] = useState(0);
  const [trim, setTrim] = useState<TrimWindow>({ start: 0, end: 0 });
  const [opening, setOpening] = useState(false);
  const [saving, setSaving] = useState(false);
  const blobUrl = useRef<string | null>(null);
  const search = useMusicSearch(open, selectionId);
  const preview = useTrackPreview(open, selectionId);
  useDialogKeys(open, props.onClose);

  const releaseBlob = () => {
    if (blobUrl.current) URL.revokeObjectURL(blobUrl.current);
    blobUrl.current = null;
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
    releaseBlob();
    setTab("search");
    setFavorites([]);
    setChoice(null);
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
    if (tab === "favorites" && favorites.length === 0) setTab("search");
  }, [tab, favorites.length]);

  const selectResult = async (track: MusicTrack) => {
    preview.stop();
    try {
      choose(linkChoice(track, await preview.urlOf(track)), track.duration ?? 0);
    } catch (error) {
      showToast(errorText(error) || "Could not load this track", "error");
    }
  };
  const selectFavorite = (track: MusicTrack) => {
    preview.stop();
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

  /** Sends a chosen file to the gallery's storage; the key it is kept under. */
  const uploadChosenFile = async (file: Extract<MusicChoice, { kind: "upload" }>) => {
    const presign = await presignSelectionMusic(selectionId, {
      fileName: file.name,
      contentType: file.contentType,
      size: file.size,
    });
    const result = await uploadFile({
      url: presign.presignedUrl,
      filePath: file.path,
      fileId: `gallery-music-${presign.storageKey}`,
      contentType: file.contentType,
    });
    if (!result.success) throw new Error(result.error || "Upload failed");
    return presign.storageKey;
  };

  const save = async () => {
    if (!choice) return;
    setSaving(true);
    const trimmed = trimSeconds(trim, duration);
    try {
      const uploadedKey = choice.kind === "upload" ? await uploadChosenFile(choice) : undefined;
      if (props.onSaveChoice) {
        await props.onSaveChoice(savedMusicChoice(choice, trimmed, uploadedKey));
      } else {
        const step = galleryMusicSave(choice, trimmed, uploadedKey);
        const design: SelectionDesign | null =
          step.kind === "adopt"
            ? await adoptSelectionMusic(selectionId, step.track)
            : await updateSelectionDesign(selectionId, step.design);
        if (design) props.onSaved?.(design);
      }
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
        <audio ref={preview.mediaRef} hidden onEnded={preview.ended} />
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
                preview.stop();
                choose(null);
                setTab(next);
              }}
              aria-label="Music source"
            />
            <div className="min-h-[260px]">
              {tab === "search" && (
                <SearchPickerPanel
                  search={{
                    value: search.query,
                    onChange: search.setQuery,
                    placeholder: "Search for a mood, genre, or artist…",
                    label: "Search music",
                    autoFocus: true,
                  }}
                  busy={search.searching}
                  error={search.error}
                  empty={
                    search.searched && (
                      <>
                        <p className="text-[13px] font-medium text-nobra-fg">No matches</p>
                        <p className="mt-1">Try another mood, genre, or a shorter search term.</p>
                      </>
                    )
                  }
                  rowCount={search.results.length}
                  listLabel="Tracks"
                >
                  {search.results.map((track) => (
                    <MusicSearchResultRow
                      key={track.id}
                      track={track}
                      playing={preview.playingId === track.id}
                      loading={preview.loadingId === track.id}
                      onTogglePreview={() => void preview.toggle(track)}
                      onSelect={() => void selectResult(track)}
                    />
                  ))}
                </SearchPickerPanel>
              )}
              {tab === "favorites" && (
                <div className="flex flex-col gap-2">
                  <p className="text-[12px] text-nobra-gray-400">
                    Music you have already used in other galleries.
                  </p>
                  <SearchPickerPanel rowCount={favorites.length} listLabel="Favorite tracks">
                    {favorites.map((track) => (
                      <MusicSearchResultRow
                        key={track.id}
                        track={track}
                        subtitle={usedInSubtitle(track)}
                        playing={preview.playingId === track.id}
                        loading={preview.loadingId === track.id}
                        onTogglePreview={() => void preview.toggle(track)}
                        onSelect={() => selectFavorite(track)}
                      />
                    ))}
                  </SearchPickerPanel>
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
