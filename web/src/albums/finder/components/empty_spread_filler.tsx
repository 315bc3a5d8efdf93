// The panel over an empty page or spread: what would fill it best, and the one button that does
// it; else where photos could come from, or the way to drop the spread.
import { useMemo } from "react";
import { Button } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import { fillSuggestionForEmptySpread } from "../../layout";
import type { AlbumSpread, PageSide } from "../../model";
import { fillerText, type FillerButton } from "../lib/finder_rules";

export interface EmptySpreadFillerProps {
  editor: AlbumEditor;
  spread: AlbumSpread;
  /** One page of the spread; none for the whole spread. */
  side?: PageSide;
}

export function EmptySpreadFiller({ editor, spread, side }: EmptySpreadFillerProps) {
  const { doc } = editor;
  const mode = side ? "page" : "spread";
  // Recomputed when the spreads, the photos or the selection change, not on every render.
  const { spreads, photos, selectedPhotoIds } = doc;
  const proposal = useMemo(
    () => fillSuggestionForEmptySpread(doc, spread.id, mode),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [spreads, photos, selectedPhotoIds, spread.id, mode],
  );
  const text = fillerText(proposal, mode, spread.origin === "user");
  const proposed = proposal.kind === "photos" ? proposal.photoIds : [];

  const act = (button: FillerButton) => {
    switch (button.action) {
      case "add":
        editor.addPhotosToSpread(spread.id, button.photoIds);
        break;
      case "relayout":
        editor.relayoutSpread(spread.id);
        break;
      case "focus":
        editor.focusSpread(button.spreadId);
        break;
    }
  };

  return (
    <div
      data-testid="album-empty-filler"
      data-tour="editor-empty-spread"
      className="flex max-w-[360px] flex-col items-center gap-3 rounded-xl bg-nobra-bg/95 p-4 text-center text-nobra-fg shadow-lg ring-1 ring-nobra-border"
    >
      <h3 className="text-[14px] font-semibold">{text.title}</h3>
      <p className="text-[12px] leading-relaxed text-nobra-gray-400">{text.tip}</p>
      {proposed.length > 0 && (
        <div className="flex gap-1.5">
          {proposed.map((photoId) => {
            const photo = editor.photoById.get(photoId);
            return photo ? (
              <img
                key={photoId}
                src={albumPhotoThumbUrl(photo) || undefined}
                alt={photo.file_name}
                draggable={false}
                className="h-14 w-14 rounded-md object-cover ring-1 ring-nobra-border"
              />
            ) : null;
          })}
        </div>
      )}
      {text.button && (
        <Button size="sm" onClick={() => act(text.button!)}>
          {text.button.label}
        </Button>
      )}
      <p className="text-[11px] text-nobra-gray-400">
        or drag photos here from the tray
        {mode === "spread" && (
          <>
            {" · "}
            <button
              type="button"
              onClick={() => editor.deleteSpread(spread.id)}
              className="font-medium text-nobra-fg underline-offset-2 hover:underline"
            >
              Remove spread
            </button>
          </>
        )}
      </p>
    </div>
  );
}
