// What opens over the open gallery's files: the lightbox on the grid's or the extras' files,
// and a tile's context menu.
import { useToast } from "../../../ui";
import { videoStreamUrl } from "../../../upload";
import { openCoverFromDetail } from "../../cover/cover_request";
import { notesForFile } from "../lib/activity";
import { tileCoverAction } from "../lib/detail_controls";
import { isVideoFileRecord } from "../lib/gallery_view";
import { fullSizeUrl } from "../lib/media";
import type { GalleryDetail, GalleryFile } from "../lib/types";
import type { DetailScreen } from "../hooks/use_detail_screen";
import { MediaLightbox } from "./media_lightbox";
import { TileContextMenu } from "./tile_context_menu";

export interface DetailOverlaysProps {
  screen: DetailScreen;
  detail: GalleryDetail;
  downloading: boolean;
  download: (files: readonly GalleryFile[]) => void;
  onOpenCoverEditor?: (file: GalleryFile) => void;
  studioName?: string | null;
}

export function DetailOverlays({
  screen,
  detail,
  downloading,
  download,
  onOpenCoverEditor,
  studioName,
}: DetailOverlaysProps) {
  const { showToast } = useToast();
  const { dispatch, view, status } = screen;
  const { lightbox, menu, bulkIds } = screen.state;
  const lightboxList = lightbox?.list === "extra" ? (detail.extra_files ?? []) : screen.shownFiles;
  const lightboxFile = lightbox ? lightboxList[lightbox.index] : undefined;
  return (
    <>
      {lightbox && lightboxFile && (
        <MediaLightbox
          name={lightboxFile.file_name}
          url={fullSizeUrl(lightboxFile)}
          isVideo={isVideoFileRecord(lightboxFile)}
          clientNotes={notesForFile(detail.selection_by_email, lightboxFile.file_name)}
          onClose={() => dispatch({ type: "lightbox", at: null })}
          hasPrevious={lightbox.index > 0}
          hasNext={lightbox.index < lightboxList.length - 1}
          onPrevious={() =>
            dispatch({ type: "lightbox", at: { ...lightbox, index: lightbox.index - 1 } })
          }
          onNext={() =>
            dispatch({ type: "lightbox", at: { ...lightbox, index: lightbox.index + 1 } })
          }
        />
      )}
      {menu && (
        <TileContextMenu
          menu={menu}
          onClose={() => dispatch({ type: "menu", menu: null })}
          hasUrl={!!videoStreamUrl(menu.file)}
          isVideo={isVideoFileRecord(menu.file)}
          downloading={downloading}
          onDownload={() => download([menu.file])}
          bulkSelected={!!menu.file.file_id && bulkIds.has(menu.file.file_id)}
          onToggleSelect={() =>
            dispatch({ type: "bulk-toggle", fileId: menu.file.file_id, enterBulk: true })
          }
          onSelectAll={screen.selectAll}
          coverAction={tileCoverAction(view, status, menu.file.storage_key, screen.albumCoverKey)}
          onCover={() =>
            onOpenCoverEditor
              ? onOpenCoverEditor(menu.file)
              : void openCoverFromDetail(detail, menu.file, studioName, (m) =>
                  showToast(m, "error"),
                )
          }
          canRemove={screen.canRemove(menu.file)}
          onRemove={() =>
            dispatch({ type: "dialog", dialog: { kind: "remove-one", file: menu.file } })
          }
          clientSelectedNote={view !== "edited" && screen.isClientSelected(menu.file)}
        />
      )}
    </>
  );
}
