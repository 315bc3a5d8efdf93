// The gallery-wide actions of the detail screen, each with its toast and its busy flag.
import { useCallback } from "react";
import {
  clipboard,
  deleteBookingEvent,
  eventGalleryUrl,
  extraDeliverablesShareUrl,
  getGallerySettings,
  openInBrowser,
  publishBooking,
  setSelectionBooking,
  unpublishBooking,
  type Booking,
} from "../../../lib";
import { errorText, useToast } from "../../../ui";
import {
  chooseLightroomCatalog,
  chooseOriginalsFolder,
  joinFileNamesForCopy,
  openInPhotoEditor,
  PHOTO_EDITOR_LABELS,
  readCopyFileNamesFormat,
  type NamesByEmail,
  type PhotoEditor,
} from "../../../upload";
import { copyShareMessage, greetingName, shareLinkPurpose } from "../../lib/share_message";
import { attachTargetName } from "../lib/attach";
import type { GalleryDetail, GalleryFile } from "../lib/types";
import { useBusy } from "./use_busy";

type ActionKey =
  "publish" | "unpublish" | "delete" | "copy" | "attach" | "catalog" | "originals" | PhotoEditor;

export interface GalleryActionsInput {
  detail: GalleryDetail | null;
  selectionId: string;
  bookingId: string | null;
  reload: () => Promise<void>;
  onCollectionDeleted?: () => void;
  onCollectionMoved?: (selectionId: string, bookingId: string) => void;
}

const FORMAT_WORD = { comma: "comma-separated", space: "space-separated" } as const;

export function useGalleryActions({
  detail,
  selectionId,
  bookingId,
  reload,
  onCollectionDeleted,
  onCollectionMoved,
}: GalleryActionsInput) {
  const { showToast } = useToast();
  const { busy, run } = useBusy<ActionKey>();
  const status = detail?.selection_status ?? null;
  const bookingCode = detail?.booking_code ?? "";

  const publish = useCallback(
    () =>
      run("publish", async () => {
        if (!bookingId) return;
        try {
          await publishBooking(bookingId);
          showToast("Gallery published — client notified by email if an address is on file");
          await reload();
        } catch (error) {
          showToast(errorText(error, "Failed to publish gallery"), "error");
        }
      }),
    [bookingId, reload, run, showToast],
  );

  /** Resolves true when the gallery was unpublished. */
  const unpublish = useCallback(
    async () =>
      (await run("unpublish", async () => {
        if (!bookingId) return false;
        try {
          await unpublishBooking(bookingId);
          showToast("Gallery unpublished");
          await reload();
          return true;
        } catch (error) {
          showToast(errorText(error, "Failed to unpublish gallery"), "error");
          return false;
        }
      })) ?? false,
    [bookingId, reload, run, showToast],
  );

  const deleteGallery = useCallback(
    async () =>
      (await run("delete", async () => {
        if (!bookingId) return false;
        try {
          await deleteBookingEvent(bookingId, selectionId);
          showToast("Gallery deleted");
          onCollectionDeleted?.();
          return true;
        } catch (error) {
          showToast(errorText(error, "Failed to delete gallery"), "error");
          return false;
        }
      })) ?? false,
    [bookingId, selectionId, onCollectionDeleted, run, showToast],
  );

  const shareUrl = bookingCode ? eventGalleryUrl(bookingCode, selectionId) : null;

  /** Copies the share message; answers the client's first name for the menu's "Copied for". */
  const copyLink = useCallback(async (): Promise<string | null> => {
    if (!shareUrl) return null;
    try {
      await copyShareMessage(
        {
          url: shareUrl,
          clientName: detail?.client_name,
          purpose: shareLinkPurpose(status),
          bookingId,
        },
        getGallerySettings,
      );
      const first = greetingName(detail?.client_name);
      return first === "there" ? "client" : first;
    } catch (error) {
      showToast(errorText(error, "Failed to copy link"), "error");
      return null;
    }
  }, [shareUrl, detail?.client_name, status, bookingId, showToast]);

  const openShareLink = useCallback(() => {
    if (shareUrl) void openInBrowser(shareUrl);
  }, [shareUrl]);

  const copyExtrasLink = useCallback(async () => {
    if (!bookingCode) return;
    try {
      await copyShareMessage(
        {
          url: extraDeliverablesShareUrl(bookingCode, selectionId),
          clientName: detail?.client_name,
          purpose: "download",
          bookingId,
        },
        getGallerySettings,
      );
      showToast("Gallery link copied");
    } catch (error) {
      showToast(errorText(error, "Failed to copy link"), "error");
    }
  }, [bookingCode, selectionId, detail?.client_name, bookingId, showToast]);

  const copyNames = useCallback(
    (names: readonly string[], liked: boolean, person?: NamesByEmail) =>
      run("copy", async () => {
        const format = readCopyFileNamesFormat();
        const list = person ? person.fileNames : names;
        try {
          await clipboard.writeText(joinFileNamesForCopy(list, format));
          const kind = liked ? "liked file names" : "file names";
          showToast(
            person
              ? `${list.length} file names copied for ${person.email} (${FORMAT_WORD[format]})`
              : `${list.length} ${kind} copied (${FORMAT_WORD[format]})`,
          );
        } catch {
          showToast("Failed to copy file names", "error");
        }
      }),
    [run, showToast],
  );

  const openIn = useCallback(
    (app: PhotoEditor, files: readonly GalleryFile[]) =>
      run(app, async () => {
        const name = PHOTO_EDITOR_LABELS[app];
        try {
          const result = await openInPhotoEditor(app, selectionId, files);
          showToast(
            result.opened === result.total
              ? `Opened ${result.opened} ${result.opened === 1 ? "photo" : "photos"} in ${name}`
              : `Opened ${result.opened} of ${result.total} — the rest weren't found in ${result.folder}`,
          );
        } catch (error) {
          showToast(errorText(error, `Could not open in ${name}`), "error");
        }
      }),
    [run, selectionId, showToast],
  );

  const chooseCatalog = useCallback(
    () =>
      run("catalog", async () => {
        try {
          if (await chooseLightroomCatalog(selectionId)) {
            showToast("Lightroom catalog set — photos will import into it");
          }
        } catch (error) {
          showToast(errorText(error, "Could not set Lightroom catalog"), "error");
        }
      }),
    [run, selectionId, showToast],
  );

  const changeOriginals = useCallback(
    () =>
      run("originals", async () => {
        try {
          const folder = await chooseOriginalsFolder(selectionId);
          if (folder) showToast(`Originals folder set to ${folder}`);
        } catch (error) {
          showToast(errorText(error, "Could not set originals folder"), "error");
        }
      }),
    [run, selectionId, showToast],
  );

  /** Resolves true once attached; a failure keeps the caller's dialog. */
  const attach = useCallback(
    async (booking: Booking) =>
      (await run("attach", async () => {
        const target = String(booking._id ?? booking.id ?? "");
        try {
          await setSelectionBooking(selectionId, target);
          showToast(`Attached to ${attachTargetName(booking, "booking")}`);
          await reload();
          onCollectionMoved?.(selectionId, target);
          return true;
        } catch (error) {
          showToast(errorText(error, "Could not attach booking"), "error");
          return false;
        }
      })) ?? false,
    [run, selectionId, reload, onCollectionMoved, showToast],
  );

  return {
    busy,
    publish,
    unpublish,
    deleteGallery,
    shareUrl,
    copyLink,
    openShareLink,
    copyExtrasLink,
    copyNames,
    openIn,
    chooseCatalog,
    changeOriginals,
    attach,
  };
}
