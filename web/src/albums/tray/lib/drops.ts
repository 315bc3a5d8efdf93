// What a photo drag does where it is released: the window carries out every tray drop this way.
import type { AlbumDropTarget } from "../../drag";
import type { AlbumEditor } from "../../editor";

export type PhotoDropEditor = Pick<
  AlbumEditor,
  | "replacePhotoInFrame"
  | "selectFrame"
  | "addPhotosToSpread"
  | "focusSpread"
  | "createSpreadFromPhotos"
>;

/**
 * One photo on a frame takes the frame's place and selects it; several go onto that frame's
 * spread. Onto a spread they are added and it is focused; onto a new-spread zone a spread is
 * made of them after the one it names.
 */
export function carryOutPhotoDrop(
  editor: PhotoDropEditor,
  target: AlbumDropTarget,
  photoIds: readonly string[],
): void {
  if (!photoIds.length) return;
  switch (target.kind) {
    case "frame":
      if (photoIds.length === 1) {
        editor.replacePhotoInFrame(target.spreadId, target.frameId, photoIds[0]);
        editor.selectFrame(target.spreadId, target.frameId);
      } else {
        editor.addPhotosToSpread(target.spreadId, photoIds);
        editor.focusSpread(target.spreadId);
      }
      return;
    case "spread":
      editor.addPhotosToSpread(target.spreadId, photoIds);
      editor.focusSpread(target.spreadId);
      return;
    case "new-spread":
      editor.createSpreadFromPhotos(photoIds, target.afterSpreadId ?? null);
      return;
  }
}
