// The preview of a photobook made on another computer: its cover and photos from the service,
// with the way into the editor on the service's copy, or to start it again.
import { useEffect, useId, useState } from "react";
import { createPortal } from "react-dom";
import { getBookingAlbum, openPublishedAlbumEditor, type AlbumPhoto } from "../../lib";
import {
  Button,
  CloseIcon,
  IconButton,
  Spinner,
  useDialogKeys,
  useToast,
  errorText,
} from "../../ui";
import { mediaPreviewUrl, storageUrl } from "../../upload";
import { albumPreviewPhotos, type AlbumPreviewPhotos } from "./photobook_text";

export interface BookingAlbumDialogAlbum {
  album_id: string;
  booking_id: string;
  source_label?: string | null;
  source_event_ids?: string[];
  booking_name?: string | null;
  client_name?: string | null;
}

export interface BookingAlbumDialogProps {
  album: BookingAlbumDialogAlbum;
  onClose: () => void;
  onRegenerate: () => void;
}

type Load =
  | { state: "loading" }
  | { state: "error"; message: string }
  | ({ state: "ready" } & AlbumPreviewPhotos);

const photoKey = (photo: AlbumPhoto) => String(photo.id ?? photo.photo_id ?? "");

export function BookingAlbumDialog({ album, onClose, onRegenerate }: BookingAlbumDialogProps) {
  const { showToast } = useToast();
  const titleId = useId();
  const [load, setLoad] = useState<Load>({ state: "loading" });
  const [opening, setOpening] = useState(false);
  useDialogKeys(true, onClose);

  useEffect(() => {
    const abort = new AbortController();
    setLoad({ state: "loading" });
    getBookingAlbum(album.booking_id, album.album_id, abort.signal)
      .then((draft) => {
        if (abort.signal.aborted) return;
        if (!draft?.album) {
          setLoad({ state: "error", message: "This album's photos are no longer available." });
          return;
        }
        const photos = Array.isArray(draft.photos) ? draft.photos : [];
        setLoad({ state: "ready", ...albumPreviewPhotos(draft.album, photos) });
      })
      .catch((failure) => {
        if (!abort.signal.aborted)
          setLoad({ state: "error", message: errorText(failure, "Could not load this album") });
      });
    return () => abort.abort();
  }, [album.booking_id, album.album_id]);

  const title = album.source_label?.trim() || "Photobook";
  const who =
    [album.client_name, album.booking_name].filter((part) => part?.trim()).join(" · ") ||
    "Unknown booking";

  const openEditor = async () => {
    setOpening(true);
    try {
      const name = album.client_name?.trim() || title;
      if (await openPublishedAlbumEditor(album.booking_id, album.album_id, name)) {
        showToast("Album editor opened");
        onClose();
      } else {
        showToast("Could not open this album's editor", "error");
      }
    } catch (failure) {
      showToast(errorText(failure, "Could not open this album's editor"), "error");
    } finally {
      setOpening(false);
    }
  };

  return createPortal(
    <div
      role="dialog"
      aria-modal="true"
      aria-labelledby={titleId}
      className="fixed inset-0 z-[200] flex items-center justify-center bg-black/60 p-4 backdrop-blur-sm"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
      data-testid="booking-album-dialog"
    >
      <div className="nobra-elevated-lg flex max-h-[90vh] w-full max-w-4xl flex-col rounded-card bg-nobra-card text-nobra-fg ring-1 ring-nobra-border">
        <div className="flex items-center gap-3 border-b border-nobra-border px-5 py-4">
          <BookGlyph />
          <div className="min-w-0 flex-1">
            <h2 id={titleId} className="truncate text-[15px] font-semibold">
              {title}
            </h2>
            <p className="truncate text-[12px] text-nobra-gray-400">{who}</p>
          </div>
          <IconButton size="sm" aria-label="Close" onClick={onClose}>
            <CloseIcon />
          </IconButton>
        </div>
        <div className="min-h-[200px] flex-1 overflow-y-auto px-5 py-4">
          {load.state === "loading" ? (
            <div className="flex h-full flex-col items-center justify-center gap-2 py-10 text-[13px] text-nobra-gray-400">
              <Spinner />
              Loading this album's photos…
            </div>
          ) : load.state === "error" ? (
            <div className="flex flex-col items-center gap-1 py-10 text-center text-[13px]">
              <p>{load.message}</p>
              <p className="text-nobra-gray-400">
                You can regenerate this photobook from its original collections instead.
              </p>
            </div>
          ) : (
            <PhotoGrid photos={load.photos} cover={load.cover} />
          )}
        </div>
        <div className="flex justify-end gap-2 border-t border-nobra-border px-5 py-3">
          <Button variant="secondary" onClick={onClose}>
            Close
          </Button>
          <Button
            variant="secondary"
            onClick={() => {
              onRegenerate();
              showToast("Starting a new photobook from the same collections");
            }}
          >
            Regenerate
          </Button>
          <Button
            disabled={load.state !== "ready" || opening}
            loading={opening}
            loadingText="Opening…"
            onClick={() => void openEditor()}
          >
            Open editor
          </Button>
        </div>
      </div>
    </div>,
    document.body,
  );
}

function PhotoGrid({ photos, cover }: AlbumPreviewPhotos) {
  const coverKey = cover ? photoKey(cover) : null;
  return (
    <div className="flex flex-col gap-4">
      {cover && (
        <div className="flex flex-col gap-2">
          <span className="text-[12px] font-medium text-nobra-gray-300">Cover</span>
          <img
            src={storageUrl(cover.storage_key)}
            alt={cover.file_name ?? "Cover"}
            className="aspect-square w-[200px] rounded-[10px] object-cover"
          />
        </div>
      )}
      <div className="flex flex-col gap-2">
        <span className="text-[12px] font-medium text-nobra-gray-300">
          Photos ({photos.length})
        </span>
        <div className="grid grid-cols-[repeat(auto-fill,minmax(110px,1fr))] gap-2">
          {photos.map((photo) => {
            const isCover = photoKey(photo) === coverKey;
            return (
              <div key={photoKey(photo)} className="relative">
                <img
                  loading="lazy"
                  src={mediaPreviewUrl(
                    photo.storage_key,
                    photo.file_name,
                    null,
                    photo.proof_storage_key,
                    300,
                    85,
                    null,
                    null,
                    photo.renditions_version as number | null | undefined,
                  )}
                  alt={photo.file_name ?? ""}
                  className={`aspect-square w-full rounded-[8px] object-cover ${isCover ? "ring-2 ring-nobra-primary" : ""}`}
                />
                {isCover && (
                  <span className="absolute top-1 left-1 rounded bg-nobra-primary px-1.5 text-[10px] text-white">
                    Cover
                  </span>
                )}
              </div>
            );
          })}
        </div>
      </div>
    </div>
  );
}

function BookGlyph() {
  return (
    <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
      <svg
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        aria-hidden="true"
        className="h-4 w-4"
      >
        <path d="M2 5a2 2 0 012-2h6a2 2 0 012 2v15a1.5 1.5 0 00-1.5-1.5H2z" />
        <path d="M22 5a2 2 0 00-2-2h-6a2 2 0 00-2 2v15a1.5 1.5 0 011.5-1.5H22z" />
      </svg>
    </span>
  );
}
