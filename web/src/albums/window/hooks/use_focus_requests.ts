// Answers the main window's requests to show an album: handled only for this window's album.
import { useEffect, useRef } from "react";
import {
  emit,
  FOCUS_ACK_EVENT,
  FOCUS_REQUEST_EVENT,
  listen,
  type AlbumFocusTarget,
} from "../../../lib";

export function useFocusRequests(albumId: string, apply: (target: AlbumFocusTarget) => void) {
  const latest = useRef({ albumId, apply });
  latest.current = { albumId, apply };
  useEffect(() => {
    let stop: (() => void) | undefined;
    let gone = false;
    void listen<AlbumFocusTarget & { requestId?: unknown }>(FOCUS_REQUEST_EVENT, (event) => {
      const { requestId, ...target } = event.payload ?? ({} as AlbumFocusTarget);
      const handled = !!target.albumId && target.albumId === latest.current.albumId;
      if (handled) latest.current.apply(target);
      void emit(FOCUS_ACK_EVENT, { requestId, handled }).catch(() => undefined);
    }).then(
      (unlisten) => {
        if (gone) unlisten();
        else stop = unlisten;
      },
      () => undefined,
    );
    return () => {
      gone = true;
      stop?.();
    };
  }, []);
}
