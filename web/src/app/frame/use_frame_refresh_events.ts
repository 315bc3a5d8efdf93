// The window-wide events after which the frame's lists reload: a cover set in another window, a
// client acting on a gallery, invites and booking requests answered, the upload queue settling.
// Which events count is decided in shell_steps; this hook subscribes while the frame is up.
import { useEffect, useRef } from "react";
import { listen } from "../../lib";
import { COLLAB_CHANGED_EVENT } from "../../notifications";
import { liveNoticeTouchesGalleries, uploadsJustSettled } from "./shell_steps";

/** Sent by the cover editor window after it saved a gallery's cover. */
export const ALBUM_COVER_SET_EVENT = "album-cover-set";
export const NOTIFICATIONS_LIVE_EVENT = "notifications:live";
/** A performance mark set when a frame has been painted. */
export const FRAME_PAINTED_MARK = "nobra:frame-painted";

export interface FrameRefreshInput {
  refreshGalleries: () => void;
  refreshBookingLists: () => void;
  uploadsComplete: boolean;
  /** An upload finished: the counts on the user record may have changed. */
  onUploadsSettled: () => void;
}

export function useFrameRefreshEvents({
  refreshGalleries,
  refreshBookingLists,
  uploadsComplete,
  onUploadsSettled,
}: FrameRefreshInput): void {
  // Marks each frame once it is on screen, for the start-up and switch benchmarks.
  useEffect(() => {
    const frame = window.requestAnimationFrame(() => performance.mark(FRAME_PAINTED_MARK));
    return () => window.cancelAnimationFrame(frame);
  }, []);

  // The gallery list and the open gallery reload when another window set a cover, or when a
  // client acted on a gallery.
  const refreshGalleriesRef = useRef(refreshGalleries);
  refreshGalleriesRef.current = refreshGalleries;
  useEffect(() => {
    let active = true;
    let stop: (() => void) | undefined;
    listen(ALBUM_COVER_SET_EVENT, () => refreshGalleriesRef.current()).then(
      (unlisten) => (active ? (stop = unlisten) : unlisten()),
      () => undefined,
    );
    const onLive = (event: Event) => {
      if (liveNoticeTouchesGalleries((event as CustomEvent<unknown>).detail))
        refreshGalleriesRef.current();
    };
    window.addEventListener(NOTIFICATIONS_LIVE_EVENT, onLive);
    return () => {
      active = false;
      stop?.();
      window.removeEventListener(NOTIFICATIONS_LIVE_EVENT, onLive);
    };
  }, []);

  // Accepted or declined invites and booking requests change both booking lists.
  useEffect(() => {
    window.addEventListener(COLLAB_CHANGED_EVENT, refreshBookingLists);
    return () => window.removeEventListener(COLLAB_CHANGED_EVENT, refreshBookingLists);
  }, [refreshBookingLists]);

  // An upload that finished changes the counts on the user record, and the files of the
  // galleries: the list and the open gallery show them while the summary is still up.
  const wasComplete = useRef(uploadsComplete);
  useEffect(() => {
    if (uploadsJustSettled(wasComplete.current, uploadsComplete)) {
      onUploadsSettled();
      refreshGalleries();
    }
    wasComplete.current = uploadsComplete;
  }, [uploadsComplete, onUploadsSettled, refreshGalleries]);
}
