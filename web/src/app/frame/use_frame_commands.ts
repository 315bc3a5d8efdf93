// The frame's commands from outside the area: the palette, the native menu bar and the window's
// shortcuts. Which shortcut does what is shortcutStep's; this hook listens and carries it out.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { focusAlbumEditorWindow, type CollectedFile } from "../../lib";
import { errorText, isEditableTarget, modKeyLabel, useToast } from "../../ui";
import { pickMediaFiles } from "../../upload";
import type { AreaId, AreaVisibility } from "../lib";
import { MENU_NAVIGATE_AREAS, commandPaletteItems } from "../palette/palette_commands";
import { frameShortcut, type FrameShortcut } from "../palette/frame_shortcuts";
import { useNativeMenuBridge } from "../palette/use_native_menu_bridge";
import type { FrameAction } from "./frame_state";
import { shortcutStep } from "./shell_steps";

export interface FrameCommandsInput {
  visibility: AreaVisibility;
  galleryShown: boolean;
  inOwnStudio: boolean;
  dispatch: (action: FrameAction) => void;
  goTo: (target: AreaId) => void;
  openStudioSettings: () => void;
  signOut: () => void;
  softReload: () => void;
  addPhotos: (files: CollectedFile[]) => unknown;
  closeGallery: () => void;
  startNewGalleryWizard: () => void;
}

export function useFrameCommands(input: FrameCommandsInput) {
  const { visibility, dispatch, goTo, openStudioSettings, signOut } = input;
  const { showToast } = useToast();
  const [paletteOpen, setPaletteOpen] = useState(false);

  const focusAlbum = useCallback(async () => {
    const focused = await focusAlbumEditorWindow().catch(() => false);
    if (focused || !visibility.showAlbums) return;
    dispatch({ type: "open-album-area" });
    showToast("No album is open — pick one to start editing");
  }, [visibility.showAlbums, showToast, dispatch]);

  useNativeMenuBridge(
    {
      onPreferences: openStudioSettings,
      onSignOut: signOut,
      onNavigate: (area) => goTo(area as AreaId),
      onReload: input.softReload,
      onCommandPalette: () => setPaletteOpen(true),
    },
    MENU_NAVIGATE_AREAS,
  );

  const paletteItems = useMemo(
    () =>
      commandPaletteItems(visibility, modKeyLabel(), {
        goTo,
        focusAlbum: () => void focusAlbum(),
        toggleNotifications: () => dispatch({ type: "toggle-notifications" }),
        openSettings: openStudioSettings,
        signOut,
      }),
    // Rebuilt when a flag changes, not on every rendering.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [JSON.stringify(visibility), goTo, focusAlbum, openStudioSettings, signOut],
  );

  // One key listener on the window while the frame is mounted; it reads the latest facts.
  const latest = useRef({ input, paletteOpen, focusAlbum });
  latest.current = { input, paletteOpen, focusAlbum };
  const runShortcut = (shortcut: FrameShortcut) => {
    const { input: now, focusAlbum: focus } = latest.current;
    const step = shortcutStep(shortcut, now);
    switch (step.kind) {
      case "toggle-palette":
        setPaletteOpen((open) => !open);
        return;
      case "focus-album":
        setPaletteOpen(false);
        void focus();
        return;
      case "go":
        now.goTo(step.target);
        return;
      case "frame":
        now.dispatch(step.action);
        return;
      case "pick-files":
        void pickMediaFiles().then(
          (files) => (files.length > 0 ? now.addPhotos(files) : undefined),
          (error: unknown) =>
            showToast(errorText(error) || "Could not open the files panel", "error"),
        );
        return;
      case "new-gallery-wizard":
        now.startNewGalleryWizard();
        return;
      case "close-gallery":
        now.closeGallery();
        return;
      case "none":
        return;
    }
  };
  const runShortcutRef = useRef(runShortcut);
  runShortcutRef.current = runShortcut;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { input: now, paletteOpen: open } = latest.current;
      const shortcut = frameShortcut(event, {
        paletteOpen: open,
        inEditable: isEditableTarget(event.target),
        peopleShown: now.visibility.showStudioCrm,
        galleryOpen: now.galleryShown,
        dialogOpen: document.querySelector('[role="dialog"], [aria-modal="true"]') !== null,
      });
      if (!shortcut) return;
      event.preventDefault();
      runShortcutRef.current(shortcut);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const closePalette = useCallback(() => setPaletteOpen(false), []);
  return { paletteOpen, closePalette, paletteItems };
}
