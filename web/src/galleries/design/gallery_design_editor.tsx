// The gallery designer: a full-window overlay with a live preview of the client's page on the
// left and the design controls on the right. Every change is saved at once.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";
import {
  resolveMediaUrl,
  updateSelectionDesign,
  updateSelectionFileOrder,
  type SelectionDesign,
} from "../../lib";
import { Button, ChevronLeftIcon, DatePicker, useSidebarCollapsed, useToast } from "../../ui";
import { rgbChannels } from "../cover/cover_layout";
import { openCoverEditor } from "../cover/open_cover_editor";
import { MusicPickerDialog } from "../music";
import { ColorField, DesignOptionRow, DesignSection, ThemePicker } from "./design_controls";
import { CoverPreview } from "./design_preview";
import {
  DEFAULT_CUSTOM_COLORS,
  FONT_OPTIONS,
  GALLERY_COLUMNS,
  GALLERY_FONT_STACKS,
  GALLERY_RADIUS_PX,
  GALLERY_SPACING_PX,
  ROUNDNESS_OPTIONS,
  SPACING_OPTIONS,
  THUMBNAIL_OPTIONS,
  coverDateToStore,
  customColorsOf,
  formatCoverDate,
  themeAfterClick,
  themeColors,
  type ThemeColors,
} from "./design_values";
import { PhotoOrderGrid, type PreviewPhoto } from "./photo_order_grid";
import { useDesignField } from "./use_design_state";

export interface GalleryDesignEditorProps {
  selectionId: string;
  galleryTitle: string;
  studioName: string;
  clientName: string;
  coverPreviewUrl: string | null;
  coverStorageKey: string | null;
  coverFocalX?: number | null;
  coverFocalY?: number | null;
  coverStartSeconds?: number | null;
  previewPhotos: PreviewPhoto[];
  photosDraggable?: boolean;
  initialColorTheme: string | null;
  initialCustomColors: ThemeColors | null;
  initialSpacing: string | null;
  initialRoundness: string | null;
  initialThumbnailSize: string | null;
  initialCoverTemplate: string | null;
  initialCoverDate: string | null;
  defaultCoverDate: string | null;
  initialFont: string | null;
  initialMusicSource: string | null;
  initialMusicUrl: string | null;
  initialMusicTrackName: string | null;
  initialMusicStartSeconds: number | null;
  initialMusicEndSeconds: number | null;
  onClose: () => void;
  onSaved: () => void;
}

interface Music {
  source: string | null;
  url: string | null;
  trackName: string | null;
  start: number | null;
  end: number | null;
}

const CUSTOM_COLOR_DELAY_MS = 400;

const musicOf = (design: SelectionDesign): Music => ({
  source: (design.music_source as string | null) ?? null,
  // A stored upload plays from its key, like a linked track from its address.
  url: (design.music_url as string | null) ?? (design.music_storage_key as string | null) ?? null,
  trackName: (design.music_track_name as string | null) ?? null,
  start: (design.music_start_seconds as number | null) ?? null,
  end: (design.music_end_seconds as number | null) ?? null,
});

export function GalleryDesignEditor(props: GalleryDesignEditorProps) {
  const { selectionId, onSaved } = props;
  const { showToast } = useToast();
  const sidebar = useSidebarCollapsed();
  const theme = useDesignField<string | null>(selectionId, props.initialColorTheme, onSaved);
  const colors = useDesignField<ThemeColors>(
    selectionId,
    props.initialCustomColors ?? DEFAULT_CUSTOM_COLORS,
    onSaved,
  );
  const spacing = useDesignField(selectionId, props.initialSpacing ?? "standard", onSaved);
  const roundness = useDesignField(selectionId, props.initialRoundness ?? "flat", onSaved);
  const thumbs = useDesignField(selectionId, props.initialThumbnailSize ?? "regular", onSaved);
  const font = useDesignField(selectionId, props.initialFont ?? "classic", onSaved);
  const coverDate = useDesignField<string | null>(selectionId, props.initialCoverDate, onSaved);
  const music = useDesignField<Music>(
    selectionId,
    {
      source: props.initialMusicSource,
      url: props.initialMusicUrl,
      trackName: props.initialMusicTrackName,
      start: props.initialMusicStartSeconds,
      end: props.initialMusicEndSeconds,
    },
    onSaved,
  );
  const [customBusy, setCustomBusy] = useState(false);
  const fieldBusy = [theme, colors, spacing, roundness, thumbs, font, coverDate, music].some(
    (f) => f.busy,
  );

  const [photos, setPhotos] = useState(props.previewPhotos);
  const photosKey = props.previewPhotos.map((p) => p.fileName + p.url).join("|");
  useEffect(() => setPhotos(props.previewPhotos), [photosKey]); // eslint-disable-line react-hooks/exhaustive-deps
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [menu, setMenu] = useState<{ x: number; y: number; photo: PreviewPhoto } | null>(null);
  const [rearranging, setRearranging] = useState(false);
  const [fullscreen, setFullscreen] = useState(false);
  const [controlsCollapsed, setControlsCollapsed] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const [musicPlaying, setMusicPlaying] = useState(false);
  const dragRunning = useRef(false);
  const orderNumber = useRef(0);
  const beforeFullscreen = useRef({ controls: false, sidebar: false });
  const colorTimer = useRef<number | undefined>(undefined);
  const audioRef = useRef<HTMLAudioElement | null>(null);
  const draggable = props.photosDraggable !== false;
  const busy = fieldBusy || customBusy;

  // Colours waiting for their save; closing the designer sends them at once rather than dropping
  // them (a hex typed then the back button clicked leaves its field just before closing).
  const pendingColors = useRef<ThemeColors | null>(null);
  const saveColors = useRef<(next: ThemeColors) => void>(() => undefined);
  saveColors.current = (next: ThemeColors) => {
    updateSelectionDesign(selectionId, { color_theme: "custom", custom_colors: next }).then(
      onSaved,
      () => showToast("Failed to update gallery design", "error"),
    );
  };
  useEffect(
    () => () => {
      window.clearTimeout(colorTimer.current);
      if (pendingColors.current) saveColors.current(pendingColors.current);
      pendingColors.current = null;
    },
    [],
  );

  const toggleFullscreen = () => {
    if (!fullscreen) {
      beforeFullscreen.current = { controls: controlsCollapsed, sidebar: sidebar.collapsed };
      setControlsCollapsed(true);
      sidebar.setCollapsed(true);
    } else {
      setControlsCollapsed(beforeFullscreen.current.controls);
      sidebar.setCollapsed(beforeFullscreen.current.sidebar);
    }
    setFullscreen(!fullscreen);
  };

  // Escape steps back one layer at a time, before any other handler.
  const escapeRef = useRef<() => void>(() => undefined);
  escapeRef.current = () => {
    if (menu) setMenu(null);
    else if (selected.size > 0) setSelected(new Set());
    else if (fullscreen) toggleFullscreen();
    else props.onClose();
  };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || dragRunning.current || pickerOpen) return;
      event.stopImmediatePropagation();
      escapeRef.current();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [pickerOpen]);

  const clickPreset = (key: string) => {
    const next = themeAfterClick(theme.value, key);
    if (next !== undefined) void theme.save("color_theme", next);
  };

  const clickCustom = async () => {
    // Choosing "Custom" again leaves everything as it is.
    if (themeAfterClick(theme.value, "custom") === undefined) return;
    const previous = theme.value;
    theme.set("custom");
    setCustomBusy(true);
    try {
      const answer = await updateSelectionDesign(selectionId, {
        color_theme: "custom",
        custom_colors: colors.value,
      });
      colors.set(customColorsOf(answer.custom_colors));
      onSaved();
    } catch {
      theme.set(previous);
      showToast("Failed to update gallery design", "error");
    } finally {
      setCustomBusy(false);
    }
  };
  const changeColor = (key: keyof ThemeColors, hex: string) => {
    const next = { ...colors.value, [key]: hex };
    colors.set(next);
    window.clearTimeout(colorTimer.current);
    pendingColors.current = next;
    colorTimer.current = window.setTimeout(() => {
      pendingColors.current = null;
      saveColors.current(next);
    }, CUSTOM_COLOR_DELAY_MS);
  };

  const bookingDate = props.defaultCoverDate ? props.defaultCoverDate.slice(0, 10) : null;
  const shownDate = coverDate.value ?? bookingDate ?? "";
  const pickDate = (picked: string) => {
    const stored = coverDateToStore(picked, bookingDate);
    if (stored !== coverDate.value) void coverDate.save("cover_date", stored);
  };
  const dateHint = coverDate.value
    ? bookingDate
      ? "Custom date · clear to use the booking date"
      : "Custom date · clear to hide the date"
    : bookingDate
      ? "Using the booking date"
      : "Shown above the title on the cover";

  const removeMusic = async () => {
    const previous = music.value;
    audioRef.current?.pause();
    music.set({ source: null, url: null, trackName: null, start: null, end: null });
    try {
      music.set(musicOf(await updateSelectionDesign(selectionId, { music_source: null })));
      onSaved();
    } catch {
      music.set(previous);
      showToast("Failed to remove music", "error");
    }
  };
  const toggleMusic = () => {
    const audio = audioRef.current;
    const src = resolveMediaUrl(music.value.url);
    if (!audio || !src) return;
    if (!audio.paused) {
      audio.pause();
      return;
    }
    if (audio.src !== src) audio.src = src;
    audio.currentTime = music.value.start ?? 0;
    audio.loop = music.value.start === null && music.value.end === null;
    void audio.play().catch(() => showToast("Could not play this preview", "error"));
  };

  const onOrderEnd = useCallback(
    (before: PreviewPhoto[], after: PreviewPhoto[]) => {
      if (before.map((p) => p.fileName).join("|") === after.map((p) => p.fileName).join("|"))
        return;
      setSelected(new Set());
      const number = ++orderNumber.current;
      updateSelectionFileOrder(
        selectionId,
        after.map((p) => p.fileName),
      ).then(onSaved, () => {
        if (number !== orderNumber.current) return;
        setPhotos(before);
        showToast("Couldn't save the new order — reverted", "error");
      });
    },
    [selectionId, onSaved, showToast],
  );

  const openCover = async (photo: PreviewPhoto) => {
    setMenu(null);
    const current = photo.storageKey === props.coverStorageKey;
    const colorsNow = themeColors(theme.value, colors.value);
    try {
      await openCoverEditor({
        selectionId,
        ...(photo.isVideo
          ? {
              streamUid: photo.storageKey,
              ...(photo.streamMp4Url ? { streamMp4Url: photo.streamMp4Url } : {}),
            }
          : { storageKey: photo.storageKey }),
        clientName: props.clientName,
        studioName: props.studioName || "Studio",
        eventTitle: props.galleryTitle || "Album",
        photoCount: photos.length,
        focalX: current ? (props.coverFocalX ?? 0.5) : 0.5,
        focalY: current ? (props.coverFocalY ?? 0.5) : 0.5,
        colorTheme: theme.value ?? "",
        themeBg: colorsNow.background,
        themeText: colorsNow.text,
        themeAccent: colorsNow.accent,
        coverTemplate: props.initialCoverTemplate ?? "classic",
        font: font.value,
        ...(photo.isVideo
          ? { isVideo: true, startSeconds: current ? (props.coverStartSeconds ?? 0) : 0 }
          : {}),
      });
    } catch {
      showToast("Failed to open cover editor", "error");
    }
  };
  const onPhotoMenu = (event: MouseEvent, photo: PreviewPhoto) => {
    if (rearranging) return;
    setMenu({ x: event.clientX, y: event.clientY, photo });
  };

  const looks = themeColors(theme.value, colors.value);
  const coverPhoto = photos.find((p) => p.storageKey === props.coverStorageKey) ?? null;
  const coverUrl = props.coverPreviewUrl ?? coverPhoto?.url ?? null;
  const columns = GALLERY_COLUMNS[thumbs.value] ?? 5;
  const hint = draggable
    ? selected.size > 0
      ? `${selected.size} selected · Drag to swap together`
      : rearranging
        ? "Click to select several · Drag to swap"
        : "Click to select several · Drag to swap · Right-click to set cover"
    : "Right-click to set cover";
  const musicLabel =
    music.value.trackName || (music.value.source === "upload" ? "Uploaded track" : "Linked track");
  const hasMusic = !!music.value.source || !!music.value.url;

  return (
    <div
      className="fixed inset-0 z-50 flex bg-nobra-bg"
      data-testid="gallery-designer"
      onMouseDown={() => menu && setMenu(null)}
    >
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex items-center gap-3 border-b border-nobra-border px-4 py-3">
          <Button variant="ghost" size="sm" onClick={props.onClose}>
            <ChevronLeftIcon />
            Back to settings
          </Button>
          <div className="min-w-0 flex-1">
            <p className="text-[13px] font-semibold">{rearranging ? "Rearrange" : "Preview"}</p>
            <p className="truncate text-[11px] text-nobra-gray-400">{hint}</p>
          </div>
          {draggable && photos.length > 1 && (
            <Button
              size="sm"
              variant="secondary"
              onClick={() => {
                setRearranging(!rearranging);
                setSelected(new Set());
              }}
            >
              {rearranging ? "Done rearranging" : "Rearrange grid"}
            </Button>
          )}
          <Button size="sm" variant="ghost" onClick={toggleFullscreen}>
            {fullscreen ? "Exit fullscreen" : "Fullscreen"}
          </Button>
          {!fullscreen && (
            <Button
              size="sm"
              variant="ghost"
              onClick={() => setControlsCollapsed(!controlsCollapsed)}
            >
              {controlsCollapsed ? "Expand design controls" : "Collapse design controls"}
            </Button>
          )}
        </header>
        <div className="min-h-0 flex-1 overflow-y-auto p-6">
          <div
            className="mx-auto max-w-[1100px] overflow-hidden rounded-card shadow-lg ring-1 ring-nobra-border"
            style={{ background: looks.background, color: looks.text }}
          >
            {!rearranging && (
              <CoverPreview
                template={props.initialCoverTemplate ?? "classic"}
                imageUrl={coverUrl}
                focalX={props.coverFocalX ?? 0.5}
                focalY={props.coverFocalY ?? 0.5}
                studioName={props.studioName}
                dateLabel={formatCoverDate(shownDate)}
                title={props.galleryTitle}
                titleFont={GALLERY_FONT_STACKS[font.value]}
                colors={looks}
                onContextMenu={(event) => {
                  event.preventDefault();
                  if (coverPhoto) onPhotoMenu(event, coverPhoto);
                }}
              />
            )}
            {!rearranging && (
              <div
                className="flex items-center justify-between px-6 py-4"
                style={{ background: `rgba(${rgbChannels(looks.background)}, 0.94)` }}
              >
                <p style={{ fontFamily: GALLERY_FONT_STACKS[font.value] }} className="text-[18px]">
                  {props.galleryTitle}
                </p>
                <p
                  className="text-[11px] tracking-[0.25em]"
                  style={{ color: `rgba(${rgbChannels(looks.text)}, 0.55)` }}
                >
                  {props.studioName.toUpperCase()}
                </p>
              </div>
            )}
            <div className="p-4">
              {photos.length === 0 ? (
                <div
                  className="grid gap-3"
                  style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
                >
                  {Array.from({ length: 6 }, (_, n) => (
                    <div
                      key={n}
                      className="aspect-square bg-black/10"
                      style={{ borderRadius: GALLERY_RADIUS_PX[roundness.value] }}
                    />
                  ))}
                </div>
              ) : (
                <PhotoOrderGrid
                  photos={photos}
                  draggable={draggable}
                  gap={GALLERY_SPACING_PX[spacing.value] ?? 14}
                  radius={GALLERY_RADIUS_PX[roundness.value] ?? 0}
                  columns={rearranging ? columns + 2 : columns}
                  selected={selected}
                  onSelectedChange={setSelected}
                  onOrderChange={setPhotos}
                  onDragEnd={onOrderEnd}
                  onDragRunning={(running) => (dragRunning.current = running)}
                  onContextMenu={onPhotoMenu}
                />
              )}
            </div>
          </div>
        </div>
      </div>
      {!controlsCollapsed && (
        <aside
          className="flex w-[340px] shrink-0 flex-col gap-5 overflow-y-auto border-l border-nobra-border bg-nobra-surface px-5 py-5"
          aria-label="Design controls"
        >
          <ThemePicker
            value={theme.value}
            custom={colors.value}
            disabled={busy}
            onPreset={clickPreset}
            onCustom={() => void clickCustom()}
          />
          {theme.value === "custom" && (
            <div className="flex flex-col gap-2">
              <ColorField
                label="Background"
                value={colors.value.background}
                disabled={busy}
                onChange={(hex) => changeColor("background", hex)}
              />
              <ColorField
                label="Text"
                value={colors.value.text}
                disabled={busy}
                onChange={(hex) => changeColor("text", hex)}
              />
              <ColorField
                label="Accent"
                value={colors.value.accent}
                disabled={busy}
                onChange={(hex) => changeColor("accent", hex)}
              />
            </div>
          )}
          <DesignOptionRow
            label="Spacing"
            options={SPACING_OPTIONS}
            value={spacing.value}
            disabled={busy}
            onChange={(v) => void spacing.save("spacing", v)}
          />
          <DesignOptionRow
            label="Roundness"
            options={ROUNDNESS_OPTIONS}
            value={roundness.value}
            disabled={busy}
            onChange={(v) => void roundness.save("roundness", v)}
          />
          <DesignOptionRow
            label="Thumbnail size"
            options={THUMBNAIL_OPTIONS}
            value={thumbs.value}
            disabled={busy}
            onChange={(v) => void thumbs.save("thumbnail_size", v)}
          />
          <DesignOptionRow
            label="Font"
            options={FONT_OPTIONS}
            value={font.value}
            disabled={busy}
            onChange={(v) => void font.save("font", v)}
          />
          <DesignSection title="Cover date" hint={dateHint}>
            <DatePicker
              value={shownDate}
              onChange={pickDate}
              disabled={busy}
              placeholder="No date"
              clearable={!!coverDate.value}
            />
          </DesignSection>
          <DesignSection title="Music">
            {hasMusic ? (
              <div
                className="flex flex-wrap items-center gap-1 rounded-card bg-nobra-card px-3 py-2 ring-1 ring-nobra-border"
                data-testid="design-music"
              >
                <div className="min-w-0 basis-full">
                  <p className="truncate text-[13px] font-medium">{musicLabel}</p>
                  <p className="truncate text-[11px] text-nobra-gray-400">
                    {music.value.source === "link" && !music.value.trackName
                      ? music.value.url
                      : "Plays in the client gallery"}
                  </p>
                </div>
                <span className="flex-1" />
                <Button size="sm" variant="ghost" onClick={toggleMusic} disabled={!music.value.url}>
                  {musicPlaying ? "Pause music" : "Play music"}
                </Button>
                <Button
                  size="sm"
                  variant="ghost"
                  disabled={busy}
                  onClick={() => void removeMusic()}
                >
                  Remove
                </Button>
              </div>
            ) : (
              <Button
                variant="secondary"
                size="sm"
                disabled={busy}
                onClick={() => setPickerOpen(true)}
              >
                + Add music
              </Button>
            )}
            <audio
              ref={audioRef}
              hidden
              onPlay={() => setMusicPlaying(true)}
              onPause={() => setMusicPlaying(false)}
              onTimeUpdate={(e) => {
                const { start, end } = music.value;
                if (end !== null && e.currentTarget.currentTime >= end)
                  e.currentTarget.currentTime = start ?? 0;
              }}
            />
          </DesignSection>
        </aside>
      )}
      {menu && (
        <div
          role="menu"
          className="fixed z-[60] min-w-[180px] rounded-card bg-nobra-card py-1 shadow-xl ring-1 ring-nobra-border"
          style={{ left: menu.x, top: menu.y }}
          onMouseDown={(e) => e.stopPropagation()}
        >
          <button
            type="button"
            role="menuitem"
            className="w-full px-3 py-2 text-left text-[13px] hover:bg-nobra-surface"
            onClick={() => void openCover(menu.photo)}
          >
            {menu.photo.storageKey === props.coverStorageKey
              ? "View album cover"
              : "Set as album cover"}
          </button>
        </div>
      )}
      <MusicPickerDialog
        open={pickerOpen}
        onClose={() => setPickerOpen(false)}
        selectionId={selectionId}
        onSaved={(design) => {
          music.set(musicOf(design));
          onSaved();
        }}
      />
    </div>
  );
}
