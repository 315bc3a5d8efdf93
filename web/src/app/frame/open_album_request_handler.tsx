// Opens an album the frame was asked to show (from a notification or a screen) in the album
// editor, from this computer's album history, with a cover over the window while it starts.
import { useEffect, useRef, useState } from "react";
import { listAlbumHistory, openAlbumEditorFromHistory, type AlbumFocusTarget } from "../../lib";
import { Spinner, errorText, useToast } from "../../ui";

export const ALBUM_NOT_CACHED_TEXT =
  "This album isn't cached on this device yet — open it from Your albums after it finishes generating here.";

export interface OpenAlbumRequestHandlerProps {
  openAlbumId: string | null;
  focusTarget: AlbumFocusTarget | null;
  onOpenAlbumConsumed: () => void;
}

export function OpenAlbumRequestHandler({
  openAlbumId,
  focusTarget,
  onOpenAlbumConsumed,
}: OpenAlbumRequestHandlerProps) {
  const { showToast } = useToast();
  const [opening, setOpening] = useState(false);
  // The latest values, read when the request runs without restarting it.
  const latest = useRef({ focusTarget, onOpenAlbumConsumed, showToast });
  latest.current = { focusTarget, onOpenAlbumConsumed, showToast };

  useEffect(() => {
    if (!openAlbumId) return;
    setOpening(true);
    const open = async () => {
      const { focusTarget: target, showToast: toast } = latest.current;
      try {
        const entry = (await listAlbumHistory()).find((item) => item.albumId === openAlbumId);
        if (!entry) {
          toast(ALBUM_NOT_CACHED_TEXT, "error");
          return;
        }
        const focus = target?.albumId === openAlbumId ? target : undefined;
        if (await openAlbumEditorFromHistory(entry.id, focus)) toast("Album editor opened");
        else toast("Could not open album", "error");
      } catch (error) {
        toast(errorText(error) || "Failed to open album", "error");
      } finally {
        setOpening(false);
        latest.current.onOpenAlbumConsumed();
      }
    };
    void open();
  }, [openAlbumId]);

  if (!opening) return null;
  return (
    <div
      role="status"
      data-testid="opening-album"
      className="fixed inset-0 z-[200] flex flex-col items-center justify-center gap-3 bg-nobra-bg/85 backdrop-blur-sm"
    >
      <Spinner />
      <p className="text-[14px] font-semibold text-nobra-fg">Opening album…</p>
      <p className="text-[12px] text-nobra-gray-400">
        Loading your saved layout and starting the editor.
      </p>
    </div>
  );
}
