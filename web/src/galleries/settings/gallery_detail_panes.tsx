// The settings pane and the designer of an open gallery, fed from the gallery detail.
import { useMemo } from "react";
import { largePreviewUrl, mediumPreviewUrl } from "../../upload";
import { GalleryDesignEditor, customColorsOf, type PreviewPhoto } from "../design";
import { galleryTitle } from "../detail/lib/labels";
import type { GalleryDetail, GalleryFile } from "../detail/lib/types";
import { GallerySettingsDialog } from "./gallery_settings_dialog";

export interface GalleryDetailPanesProps {
  detail: GalleryDetail;
  bookingId: string | null;
  studioName: string;
  settingsOpen: boolean;
  designerOpen: boolean;
  onCloseSettings: () => void;
  onCloseDesigner: () => void;
  onSaved: () => void;
  /** Starts a photobook of this collection, or of the client's picks. */
  onStartAlbum?: (config: { bookingId: string; sourceEventId?: string; moments?: unknown }) => void;
}

const text = (value: unknown) => (typeof value === "string" ? value : null);
const seconds = (value: unknown) => (typeof value === "number" ? value : null);
const isVideo = (file: GalleryFile) => file.media_type === "video";

/** Edited files when there are any, else the proofs; files without a key or picture are left out. */
export function previewPhotosOf(detail: GalleryDetail): PreviewPhoto[] {
  const edited = detail.edited_files ?? [];
  const files = edited.length > 0 ? edited : detail.files;
  return files.flatMap((file) => {
    const key = isVideo(file) ? file.stream_uid : file.storage_key;
    const url = mediumPreviewUrl(
      file.storage_key,
      file.file_name,
      file.poster_storage_key,
      null,
      isVideo(file) ? file.stream_uid : null,
      isVideo(file) ? file.cover_start_seconds : null,
      file.renditions_version,
    );
    if (!key || !url) return [];
    return [
      {
        fileName: file.file_name,
        storageKey: key,
        url,
        isVideo: isVideo(file),
        streamMp4Url: file.stream_mp4_url ?? null,
      },
    ];
  });
}

export function GalleryDetailPanes(props: GalleryDetailPanesProps) {
  const { detail, bookingId } = props;
  const title = galleryTitle(detail);
  return (
    <>
      {bookingId && (
        <GallerySettingsDialog
          open={props.settingsOpen}
          onClose={props.onCloseSettings}
          bookingId={bookingId}
          galleryTitle={title}
          selectionId={detail._id}
          initialSelectionLimit={detail.selection_limit}
          initialSelectionLocked={detail.selection_locked}
          initialIntendedForAlbum={detail.intended_for_album === true}
          onSelectionSettingsSaved={props.onSaved}
          escapeDisabled={props.designerOpen}
          onCreatePhotobook={
            props.onStartAlbum
              ? () => props.onStartAlbum?.({ bookingId, sourceEventId: detail._id })
              : undefined
          }
          onStartAlbumFromPicks={
            props.onStartAlbum
              ? (moments) => props.onStartAlbum?.({ bookingId, moments })
              : undefined
          }
        />
      )}
      {props.designerOpen && <DesignerPane {...props} title={title} />}
    </>
  );
}

/**
 * The designer, which walks every file of the gallery for its photos: built only while open, so
 * opening a gallery of thousands of files pays nothing for it.
 */
function DesignerPane(props: GalleryDetailPanesProps & { title: string }) {
  const { detail, title } = props;
  const photos = useMemo(() => previewPhotosOf(detail), [detail]);
  const cover = detail.album_cover;
  const coverKey = cover?.stream_uid || cover?.storage_key || detail.cover_storage_key || null;
  const coverFile = [...(detail.edited_files ?? []), ...detail.files].find(
    (f) => f.storage_key && f.storage_key === (cover?.storage_key ?? detail.cover_storage_key),
  );
  return (
    <GalleryDesignEditor
      selectionId={detail._id}
      galleryTitle={title}
      studioName={props.studioName}
      clientName={detail.client_name ?? ""}
      coverPreviewUrl={
        coverFile ? largePreviewUrl(coverFile.storage_key, coverFile.file_name) || null : null
      }
      coverStorageKey={coverKey}
      coverFocalX={cover?.focal_x ?? null}
      coverFocalY={cover?.focal_y ?? null}
      coverStartSeconds={cover?.start_seconds ?? null}
      previewPhotos={photos}
      photosDraggable={(detail.edited_files ?? []).length > 0}
      initialColorTheme={text(detail.color_theme)}
      initialCustomColors={detail.custom_colors ? customColorsOf(detail.custom_colors) : null}
      initialSpacing={text(detail.spacing)}
      initialRoundness={text(detail.roundness)}
      initialThumbnailSize={text(detail.thumbnail_size)}
      initialCoverTemplate={text(detail.cover_template)}
      initialCoverDate={text(detail.cover_date)}
      defaultCoverDate={text(detail.booking_event_date) ?? text(detail.event_date)}
      initialFont={text(detail.font)}
      initialMusicSource={text(detail.music_source)}
      initialMusicUrl={text(detail.music_url) ?? text(detail.music_storage_key)}
      initialMusicTrackName={text(detail.music_track_name)}
      initialMusicStartSeconds={seconds(detail.music_start_seconds)}
      initialMusicEndSeconds={seconds(detail.music_end_seconds)}
      onClose={props.onCloseDesigner}
      onSaved={props.onSaved}
    />
  );
}
