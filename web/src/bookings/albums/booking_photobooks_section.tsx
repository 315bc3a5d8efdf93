// The photobooks made from a booking's collections: open one, start one, unpublish one.
import { useEffect, useState } from "react";
import {
  bookingClientName,
  bookingTitle,
  entityId,
  listAlbumHistory,
  listBookingAlbums,
  listBookingEvents,
  unpublishAlbum,
  type AlbumSummary,
  type Booking,
  type BookingEvent,
} from "../../lib";
import { Button, Card, useToast, errorText } from "../../ui";
import { BookingAlbumDialog, type BookingAlbumDialogAlbum } from "./booking_album_dialog";
import { photobookState, photobookTitle } from "./photobook_text";

export interface BookingPhotobooksSectionProps {
  booking: Booking;
  onOpenAlbum?: (albumId: string) => void;
  onCreateAlbum?: (bookingId: string) => void;
}

export function BookingPhotobooksSection({
  booking,
  onOpenAlbum,
  onCreateAlbum,
}: BookingPhotobooksSectionProps) {
  const { showToast } = useToast();
  const bookingId = entityId(booking);
  const [albums, setAlbums] = useState<AlbumSummary[]>([]);
  const [events, setEvents] = useState<BookingEvent[]>([]);
  const [loading, setLoading] = useState(true);
  const [deciding, setDeciding] = useState<string | null>(null);
  const [unpublishing, setUnpublishing] = useState<string | null>(null);
  const [preview, setPreview] = useState<BookingAlbumDialogAlbum | null>(null);

  useEffect(() => {
    let live = true;
    setLoading(true);
    listBookingAlbums(bookingId)
      .then((answer) => live && setAlbums(answer.albums ?? []))
      .catch(() => live && showToast("Could not load photobooks", "error"))
      .finally(() => live && setLoading(false));
    // Collections only name photobooks without a label of their own.
    listBookingEvents(bookingId)
      .then((list) => live && setEvents(list))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [bookingId, showToast]);

  const open = async (album: AlbumSummary) => {
    if (!onOpenAlbum || deciding) return;
    setDeciding(album.album_id);
    let local = false;
    try {
      local = (await listAlbumHistory()).some((entry) => entry.albumId === album.album_id);
    } catch {
      local = false;
    }
    setDeciding(null);
    if (local) {
      onOpenAlbum(album.album_id);
      return;
    }
    setPreview({
      album_id: album.album_id,
      booking_id: bookingId,
      source_label: album.source_label,
      source_event_ids: album.source_event_ids,
      booking_name: bookingTitle(booking),
      client_name: bookingClientName(booking),
    });
  };

  const unpublish = async (album: AlbumSummary) => {
    setUnpublishing(album.album_id);
    try {
      await unpublishAlbum(bookingId, album.album_id);
      setAlbums((list) =>
        list.map((a) =>
          a.album_id === album.album_id ? { ...a, published: false, public_id: undefined } : a,
        ),
      );
      showToast("Photobook unpublished");
    } catch (failure) {
      showToast(errorText(failure, "Failed to unpublish photobook"), "error");
    } finally {
      setUnpublishing(null);
    }
  };

  if (!loading && albums.length === 0 && !onCreateAlbum) return null;

  return (
    <Card className="flex flex-col gap-3 p-4" data-testid="booking-photobooks">
      <div className="flex items-center gap-3">
        <h3 className="flex-1 text-[14px] font-semibold">Photobooks</h3>
        {onCreateAlbum && (
          <Button size="sm" variant="secondary" onClick={() => onCreateAlbum(bookingId)}>
            + Add photobook
          </Button>
        )}
      </div>
      {loading ? (
        <div className="h-3 w-1/2 animate-pulse rounded bg-nobra-overlay" />
      ) : albums.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-500">No photobooks yet.</p>
      ) : (
        <ul className="flex flex-col divide-y divide-nobra-border">
          {albums.map((album) => (
            <li
              key={album.album_id}
              className="flex items-center gap-3 py-2"
              data-testid="photobook-row"
            >
              <button
                type="button"
                className="min-w-0 flex-1 text-left disabled:cursor-default"
                disabled={!onOpenAlbum || deciding !== null}
                onClick={() => void open(album)}
              >
                <span className="block truncate text-[13px]">{photobookTitle(album, events)}</span>
                <span
                  className="block text-[11px] text-nobra-gray-500"
                  data-testid="photobook-state"
                >
                  {photobookState(album)}
                </span>
              </button>
              {album.published && (
                <Button
                  size="sm"
                  variant="ghost"
                  disabled={unpublishing === album.album_id}
                  onClick={() => void unpublish(album)}
                >
                  {unpublishing === album.album_id ? "…" : "Unpublish"}
                </Button>
              )}
            </li>
          ))}
        </ul>
      )}
      {preview && (
        <BookingAlbumDialog
          album={preview}
          onClose={() => setPreview(null)}
          onRegenerate={() => {
            setPreview(null);
            onCreateAlbum?.(bookingId);
          }}
        />
      )}
    </Card>
  );
}
