// The open gallery's actions menu wired to the screen: sharing, downloads, bulk selection,
// copying the client's picks, opening photos in other programs, the panels and the collection's
// own actions. The remembered copy format is the menu's own.
import { useState } from "react";
import {
  clientSelectedFileNames,
  likesByEmail,
  photosOnly,
  readCopyFileNamesFormat,
  selectionsByEmail,
  writeCopyFileNamesFormat,
  type CopyFileNamesFormat,
} from "../../../upload";
import type { GalleryDetail, GalleryFile } from "../lib/types";
import type { DetailScreen } from "../hooks/use_detail_screen";
import { GalleryActionsMenu } from "./gallery_actions_menu";

export interface DetailActionsMenuProps {
  screen: DetailScreen;
  detail: GalleryDetail;
  ownGallery: boolean;
  /** Rename and delete are offered. */
  collectionRights: boolean;
  download: (files: readonly GalleryFile[]) => void;
  onOpenDesigner?: () => void;
  onViewBooking?: (bookingId: string) => void;
}

export function DetailActionsMenu({
  screen,
  detail,
  ownGallery,
  collectionRights,
  download,
  onOpenDesigner,
  onViewBooking,
}: DetailActionsMenuProps) {
  const [copyFormat, setCopyFormat] = useState<CopyFileNamesFormat>(readCopyFileNamesFormat);
  const { actions, shownFiles, bookingId, dispatch } = screen;
  const delivered = screen.status === "delivered";
  const pickedNames = delivered ? screen.liked : clientSelectedFileNames(detail);
  const people = delivered ? likesByEmail(detail) : selectionsByEmail(detail);
  const copyOffered = pickedNames.length > 0 && (delivered || screen.view !== "edited");
  return (
    <GalleryActionsMenu
      share={actions.shareUrl ? { onCopy: actions.copyLink, onOpen: actions.openShareLink } : null}
      fileCount={shownFiles.length}
      onDownloadAll={() => download(shownFiles)}
      onSelectFiles={() => dispatch({ type: "bulk-start" })}
      copyNames={
        copyOffered
          ? {
              kind: delivered ? "liked" : "selected",
              severalPeople: people.length > 1,
              perPerson: people,
              busy: !!actions.busy.copy,
              format: copyFormat,
              onCopy: () => void actions.copyNames(pickedNames, delivered),
              onCopyPerson: (entry) => void actions.copyNames(pickedNames, delivered, entry),
              onFormat: (format) => {
                writeCopyFileNamesFormat(format);
                setCopyFormat(format);
              },
            }
          : null
      }
      openIn={
        ownGallery && screen.viewHasPhoto
          ? {
              busy: actions.busy,
              onOpen: (app) => void actions.openIn(app, photosOnly(shownFiles)),
              onChooseCatalog: () => void actions.chooseCatalog(),
              onChangeOriginals: () => void actions.changeOriginals(),
            }
          : null
      }
      onActivity={() => dispatch({ type: "show-activity" })}
      noteCount={screen.noteCount}
      onNotes={() => dispatch({ type: "show-notes" })}
      onDesigner={
        bookingId
          ? (onOpenDesigner ?? (() => dispatch({ type: "pane", pane: "designer" })))
          : undefined
      }
      onViewBooking={bookingId && onViewBooking ? () => onViewBooking(bookingId) : undefined}
      onRename={
        collectionRights
          ? () => dispatch({ type: "dialog", dialog: { kind: "rename" } })
          : undefined
      }
      onDelete={
        collectionRights
          ? () => dispatch({ type: "dialog", dialog: { kind: "delete" } })
          : undefined
      }
    />
  );
}
