// The frame's navigation state wired to React: the reducer, the area guard that settles every
// requested area, and the landing after a workspace change. The rules are frameReducer's and
// guardArea's; this hook only runs them.
import { useCallback, useEffect, useReducer, useRef } from "react";
import { guardArea, type AreaId, type AreaVisibility } from "../lib";
import { INITIAL_FRAME_STATE, frameReducer } from "./frame_state";
import type { OpenGallery } from "./open_gallery";
import { marksAllGalleriesViewed } from "./shell_steps";

export interface FrameNavigationInput {
  visibility: AreaVisibility;
  workspaceEpoch: number;
  /** Counts every new gallery seen. */
  markAllNewViewed: () => void;
  markViewed: (galleryId: string) => void;
}

export function useFrameNavigation({
  visibility,
  workspaceEpoch,
  markAllNewViewed,
  markViewed,
}: FrameNavigationInput) {
  const [state, dispatch] = useReducer(frameReducer, INITIAL_FRAME_STATE);

  // The guard settles every requested area; the frame then remembers where it landed.
  const activeArea = guardArea(state.area, visibility, state.originArea);
  useEffect(() => {
    if (activeArea !== state.area) dispatch({ type: "guard", area: activeArea });
  }, [activeArea, state.area]);

  // A switch normally rebuilds the whole frame; this covers an epoch change without that.
  const epoch = useRef(workspaceEpoch);
  useEffect(() => {
    if (epoch.current === workspaceEpoch) return;
    epoch.current = workspaceEpoch;
    dispatch({ type: "workspace-changed", inMembership: visibility.inMembership });
  }, [workspaceEpoch, visibility.inMembership]);

  const navigate = useCallback(
    (target: AreaId) => {
      if (marksAllGalleriesViewed(target)) markAllNewViewed();
      dispatch({ type: "navigate", target, source: "sidebar" });
    },
    [markAllNewViewed],
  );
  // The palette and the native menu go to an area without closing an open gallery.
  const goTo = useCallback(
    (target: AreaId) => {
      if (marksAllGalleriesViewed(target)) markAllNewViewed();
      dispatch({ type: "navigate", target, source: "palette" });
    },
    [markAllNewViewed],
  );
  const showGallery = useCallback(
    (gallery: OpenGallery) => {
      markViewed(gallery.galleryId);
      dispatch({ type: "open-gallery", gallery });
    },
    [markViewed],
  );
  const openStudioSettings = useCallback(() => dispatch({ type: "open-settings-menu" }), []);

  return { state, dispatch, activeArea, navigate, goTo, showGallery, openStudioSettings };
}
