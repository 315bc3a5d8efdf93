// The open gallery's dialogs: removing one file or many, unpublishing, deleting, renaming, a new
// collection, and attaching the gallery to a booking or moving it to another. Which one is open
// is the screen's state; each confirms through the screen's actions.
import { ConfirmDialog } from "../../../ui";
import { NewCollectionDialog } from "../../../bookings";
import { normalizeFileName } from "../../../upload";
import { attachTargetName } from "../lib/attach";
import { bulkRemoveText, isFileLiked, removeOneText, removeWarning } from "../lib/file_removal";
import type { GalleryDetail } from "../lib/types";
import type { DetailScreen } from "../hooks/use_detail_screen";
import { AttachBookingDialog, RenameCollectionDialog } from "./collection_dialogs";

export interface DetailDialogsProps {
  screen: DetailScreen;
  detail: GalleryDetail;
  selectionId: string;
  collectionName: string;
}

export function DetailDialogs({ screen, detail, selectionId, collectionName }: DetailDialogsProps) {
  const { dialog } = screen.state;
  const { actions, removing, downloads, liked, bulkRemovable, bulkFiles, bookingId } = screen;
  const close = () => screen.dispatch({ type: "dialog", dialog: null });
  const downloadCount = (fileName: string) =>
    downloads.get(normalizeFileName(fileName))?.count ?? 0;

  const removeDialogFile = dialog?.kind === "remove-one" ? dialog.file : null;
  const removeDialogWarning = removeDialogFile
    ? removeWarning(downloadCount(removeDialogFile.file_name), isFileLiked(removeDialogFile, liked))
    : null;
  // Read only for the bulk remove dialog: walking thousands of selected files on every draw
  // would slow each click while selecting.
  const touched =
    dialog?.kind === "remove-many"
      ? bulkRemovable.filter((f) => downloadCount(f.file_name) > 0 || isFileLiked(f, liked)).length
      : 0;

  return (
    <>
      <ConfirmDialog
        open={removeDialogFile !== null}
        title="Remove File?"
        description={removeDialogFile ? removeOneText(removeDialogFile.file_name) : undefined}
        confirmLabel="Remove"
        confirmVariant="destructive"
        confirming={removing.removing}
        onClose={close}
        onConfirm={async () => {
          if (removeDialogFile && (await removing.removeOne(removeDialogFile))) close();
        }}
        widthClass="w-[360px]"
      >
        {removeDialogWarning && (
          <p className="text-[12px] text-nobra-yellow">{removeDialogWarning}</p>
        )}
      </ConfirmDialog>
      <ConfirmDialog
        open={dialog?.kind === "remove-many"}
        title="Remove photos?"
        confirmLabel="Remove"
        confirmVariant="destructive"
        confirming={removing.removing}
        onClose={close}
        onConfirm={async () => {
          const files = bulkRemovable;
          await removing.removeMany(files);
          close();
          screen.dispatch({ type: "bulk-leave" });
        }}
        widthClass="w-[380px]"
      >
        <div
          className="flex flex-col gap-1.5 text-[12px] text-nobra-gray-400"
          data-testid="bulk-remove-text"
        >
          {bulkRemoveText(
            bulkRemovable.length,
            bulkFiles.length - bulkRemovable.length,
            touched,
          ).map((line) => (
            <p key={line}>{line}</p>
          ))}
        </div>
      </ConfirmDialog>
      <ConfirmDialog
        open={dialog?.kind === "unpublish"}
        title="Unpublish gallery?"
        description="The client's gallery link will stop working immediately — they won't be able to view or download photos until you publish again."
        confirmLabel="Unpublish"
        confirmingLabel="Unpublishing…"
        confirmVariant="destructive"
        confirming={!!actions.busy.unpublish}
        onClose={close}
        onConfirm={async () => {
          if (await actions.unpublish()) close();
        }}
        widthClass="w-[380px]"
      />
      <ConfirmDialog
        open={dialog?.kind === "delete"}
        title="Delete Gallery?"
        description={`Delete "${collectionName || detail.event_title || "this gallery"}"? This will remove the gallery and its files. This cannot be undone.`}
        confirmLabel="Delete"
        confirmingLabel="Deleting…"
        confirmVariant="destructive"
        confirming={!!actions.busy.delete}
        onClose={close}
        onConfirm={async () => {
          if (await actions.deleteGallery()) close();
        }}
        widthClass="w-[380px]"
      />
      {bookingId && (
        <RenameCollectionDialog
          open={dialog?.kind === "rename"}
          bookingId={bookingId}
          eventId={selectionId}
          currentTitle={detail.event_title ?? ""}
          onRenamed={() => void screen.reloadAll()}
          onClose={close}
        />
      )}
      {dialog?.kind === "new-collection" && (
        <NewCollectionDialog
          open
          bookingId={dialog.bookingId}
          bookingName={dialog.bookingName}
          onCreated={() => screen.dispatch({ type: "column-refresh" })}
          onClose={close}
        />
      )}
      <AttachBookingDialog
        open={dialog?.kind === "attach"}
        onClose={close}
        attaching={!!actions.busy.attach}
        currentBookingId={detail.is_standalone ? null : bookingId}
        onAttach={async (booking) => {
          if (detail.is_standalone) {
            if (await actions.attach(booking)) close();
          } else {
            screen.dispatch({ type: "dialog", dialog: { kind: "change-booking", booking } });
          }
        }}
      />
      <ConfirmDialog
        open={dialog?.kind === "change-booking"}
        title="Change booking?"
        description={
          dialog?.kind === "change-booking"
            ? `Move this collection to "${attachTargetName(dialog.booking, "this booking")}"? It will leave "${detail.booking_name.trim() || "the current booking"}" and be governed by the new booking's client and payment settings instead.`
            : undefined
        }
        confirmLabel="Change booking"
        confirmingLabel="Changing…"
        confirming={!!actions.busy.attach}
        onClose={close}
        onConfirm={async () => {
          if (dialog?.kind === "change-booking" && (await actions.attach(dialog.booking))) close();
        }}
        widthClass="w-[400px]"
      />
    </>
  );
}
