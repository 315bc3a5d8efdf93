// The gallery designer: a full-window overlay with a live preview of the client's page on the
// left and the design controls on the right. Every change is saved at once.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";
import { updateSelectionFileOrder } from "../../lib";
import { Button, ChevronLeftIcon, useSidebarCollapsed, useToast } from "../../ui";
import { rgbChannels } from "../cover/cover_layout";
import { openCoverEditor } from "../cover/open_cover_editor";
import { MusicPickerDialog } from "../music";
import { DesignControlsPanel } from "./design_controls_panel";
import { CoverPreview } from "./design_preview";
import {
  GALLERY_COLUMNS,
  GALLERY_FONT_STACKS,
  GALLERY_RADIUS_PX,
  GALLERY_SPACING_PX,
  coverDateToStore,
  formatCoverDate,
  themeColors,
  type ThemeColors,
} from "./design_values";
import {
  coverDateHint,
  designerHint,
  escapeStep,
  fullscreenToggled,
  sameOrder,
} from "./designer_steps";
import { PhotoOrderGrid, type PreviewPhoto } from "./photo_order_grid";
import { useDesignField } from "./use_design_state";
import { useDesignerColors } from "./use_designer_colors";
import { useDesignerMusic } from "./use_designer_music";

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

export function GalleryDesignEditor(props: GalleryDesignEditorProps) {
  const { selectionId, onSaved } = props;
  const { showToast } = useToast();
  const sidebar = useSidebarCollapsed();
  const colors = useDesignerColors(
    selectionId,
    props.initialColorTheme,
    props.initialCustomColors,
    onSaved,
  );
  const spacing = useDesignField(selectionId, props.initialSpacing ?? "standard", onSaved);
  const roundness = useDesignField(selectionId, props.initialRoundness ?? "flat", onSaved);
  const thumbs = useDesignField(selectionId, props.initialThumbnailSize ?? "regular", onSaved);
  const font = useDesignField(selectionId, props.initialFont ?? "classic", onSaved);
  const coverDate = useDesignField<string | null>(selectionId, props.initialCoverDate, onSaved);
  const music = useDesignerMusic(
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
  const busy =
    colors.busy || [spacing, roundness, thumbs, font, coverDate, music].some((f) => f.busy);

  const [photos, setPhotos] = useState(props.previewPhotos);
  const photosKey = props.previewPhotos.map((p) => p.fileName + p.url).join("|");
  useEffect(() => setPhotos(props.previewPhotos), [photosKey]); // eslint-disable-line react-hooks/exhaustive-deps
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [menu, setMenu] = useState<{ x: number; y: number; photo: PreviewPhoto } | null>(null);
  const [rearranging, setRearranging] = useState(false);
  const [fullscreen, setFullscreen] = useState(false);
  const [controlsCollapsed, setControlsCollapsed] = useState(false);
  const dragRunning = useRef(false);
  const orderNumber = useRef(0);
  const beforeFullscreen = useRef({ controls: false, sidebar: false });
  const draggable = props.photosDraggable !== false;

  const toggleFullscreen = () => {
    const next = fullscreenToggled({
      fullscreen,
      controlsCollapsed,
      sidebarCollapsed: sidebar.collapsed,
      before: beforeFullscreen.current,
    });
    beforeFullscreen.current = next.before;
    setControlsCollapsed(next.controlsCollapsed);
    sidebar.setCollapsed(next.sidebarCollapsed);
    setFullscreen(next.fullscreen);
  };

  // Escape steps back one layer at a time, before any other handler.
  const escapeRef = useRef<() => void>(() => undefined);
  escapeRef.current = () => {
    const step = escapeStep({ menuOpen: menu !== null, selectedCount: selected.size, fullscreen });
    if (step === "close-menu") setMenu(null);
    else if (step === "clear-selection") setSelected(new Set());
    else if (step === "leave-fullscreen") toggleFullscreen();
    else props.onClose();
  };
  const pickerOpen = music.pickerOpen;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || dragRunning.current || pickerOpen) return;
      event.stopImmediatePropagation();
      escapeRef.current();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [pickerOpen]);

  const bookingDate = props.defaultCoverDate ? props.defaultCoverDate.slice(0, 10) : null;
  const shownDate = coverDate.value ?? bookingDate ?? "";
  const pickDate = (picked: string) => {
    const stored = coverDateToStore(picked, bookingDate);
    if (stored !== coverDate.value) void coverDate.save("cover_date", stored);
  };

  const onOrderEnd = useCallback(
    (before: PreviewPhoto[], after: PreviewPhoto[]) => {
      if (sameOrder(before, after)) return;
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
    const colorsNow = themeColors(colors.theme, colors.colors);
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
        colorTheme: colors.theme ?? "",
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

  const looks = themeColors(colors.theme, colors.colors);
  const coverPhoto = photos.find((p) => p.storageKey === props.coverStorageKey) ?? null;
  const coverUrl = props.coverPreviewUrl ?? coverPhoto?.url ?? null;
  const columns = GALLERY_COLUMNS[thumbs.value] ?? 5;
  const hint = designerHint({ draggable, selectedCount: selected.size, rearranging });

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
        <DesignControlsPanel
          busy={busy}
          colors={colors}
          spacing={spacing}
          roundness={roundness}
          thumbs={thumbs}
          font={font}
          coverDate={{
            shown: shownDate,
            hint: coverDateHint(coverDate.value, bookingDate),
            custom: !!coverDate.value,
            pick: pickDate,
          }}
          music={music}
        />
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
        open={music.pickerOpen}
        onClose={() => music.setPickerOpen(false)}
        selectionId={selectionId}
        onSaved={music.picked}
      />
    </div>
  );
}
