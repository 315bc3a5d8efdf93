// The photo finder: describe a photo in words, pick from the album's photos ranked by what the
// analysis says is in them. For a frame, a pick swaps the photo in; for a page, the picks fill it.
import { useMemo, useRef, useState, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";
import { Button, joinClassNames, usePickerDismiss } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import { PHOTO_SEARCH_EXAMPLES, searchPhotos } from "../../layout";
import type { AlbumPhoto, PageSide } from "../../model";
import {
  FINDER_MARGIN,
  FINDER_RESERVED_HEIGHT,
  FINDER_RESULT_LIMIT,
  FINDER_WIDTH,
  finderHint,
  finderPlaceholder,
  hasDescription,
  NOT_ANALYZED,
  noMatchText,
  photoTitle,
  pickFooter,
  placeAtPointer,
  spreadCountsByPhoto,
  togglePick,
  usedLabel,
} from "../lib/finder_rules";

export type FindPhotoTarget =
  | { mode: "frame"; spreadId: string; frameId: string; x: number; y: number }
  | { mode: "page"; spreadId: string; side: PageSide; x: number; y: number };

export interface FindPhotoPopoverProps {
  editor: AlbumEditor;
  target: FindPhotoTarget;
  onClose: () => void;
}

export function FindPhotoPopover({ editor, target, onClose }: FindPhotoPopoverProps) {
  const { doc } = editor;
  const rootRef = useRef<HTMLDivElement>(null);
  const [query, setQuery] = useState("");
  const [picked, setPicked] = useState<string[]>([]);
  usePickerDismiss(true, rootRef, onClose);

  const searchable = useMemo(
    () => doc.photos.filter((photo) => photo.hidden !== true),
    [doc.photos],
  );
  const results = useMemo(
    () => searchPhotos(query, searchable, FINDER_RESULT_LIMIT).map((result) => result.photo),
    [query, searchable],
  );
  const used = useMemo(() => spreadCountsByPhoto(doc.spreads), [doc.spreads]);
  const spread = doc.spreads.find((entry) => entry.id === target.spreadId);
  if (!spread) return null;

  const side = target.mode === "page" ? target.side : undefined;
  const place = placeAtPointer(
    target,
    { width: FINDER_WIDTH, height: FINDER_RESERVED_HEIGHT },
    FINDER_MARGIN,
    { width: window.innerWidth, height: window.innerHeight },
  );

  const choose = (photo: AlbumPhoto) => {
    if (target.mode === "frame") {
      editor.replacePhotoInFrame(target.spreadId, target.frameId, photo.photo_id);
      onClose();
    } else {
      setPicked((current) => togglePick(current, photo.photo_id));
    }
  };
  const fillPage = () => {
    if (target.mode !== "page" || !picked.length) return;
    editor.replacePagePhotos(target.spreadId, target.side, picked);
    onClose();
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    if (target.mode === "frame") {
      if (results[0]) choose(results[0]);
    } else {
      fillPage();
    }
  };

  const trimmedQuery = query.trim();
  return createPortal(
    <div
      ref={rootRef}
      data-context-menu=""
      data-testid="album-photo-finder"
      role="dialog"
      aria-label="Find a photo"
      className="fixed z-[800] flex max-h-[460px] flex-col gap-3 rounded-xl bg-nobra-bg p-3 text-nobra-fg shadow-2xl ring-1 ring-nobra-border"
      style={{ left: place.left, top: place.top, width: FINDER_WIDTH }}
    >
      <input
        autoFocus
        type="search"
        value={query}
        aria-label="Describe the photo"
        placeholder={finderPlaceholder(target.mode, side)}
        onChange={(event) => setQuery(event.target.value)}
        onKeyDown={onKeyDown}
        className="h-9 w-full rounded-lg bg-nobra-overlay px-3 text-[13px] ring-1 ring-nobra-border outline-none focus:ring-nobra-primary"
      />
      {!trimmedQuery ? (
        <div className="space-y-2 text-[12px] text-nobra-gray-400">
          <p>{finderHint(target.mode)}</p>
          <div className="flex flex-wrap gap-1.5">
            {PHOTO_SEARCH_EXAMPLES.map((example) => (
              <button
                key={example}
                type="button"
                onClick={() => setQuery(example)}
                className="h-6 rounded-full bg-nobra-overlay px-2.5 text-[11px] text-nobra-gray-300 ring-1 ring-nobra-border hover:text-nobra-fg"
              >
                {example}
              </button>
            ))}
          </div>
          {!searchable.some(hasDescription) && <p>{NOT_ANALYZED}</p>}
        </div>
      ) : results.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-400">{noMatchText(trimmedQuery)}</p>
      ) : (
        <ul
          aria-label="Matching photos"
          className="grid min-h-0 grid-cols-4 gap-1.5 overflow-y-auto"
        >
          {results.map((photo) => {
            const order = picked.indexOf(photo.photo_id);
            const usedText = usedLabel(used.get(photo.photo_id) ?? 0);
            return (
              <li key={photo.photo_id}>
                <button
                  type="button"
                  title={photoTitle(photo)}
                  aria-label={photoTitle(photo)}
                  aria-pressed={target.mode === "page" ? order >= 0 : undefined}
                  data-photo-id={photo.photo_id}
                  onClick={() => choose(photo)}
                  className={joinClassNames(
                    "relative block aspect-square w-full overflow-hidden rounded-md bg-nobra-overlay",
                    order >= 0
                      ? "ring-2 ring-nobra-primary"
                      : "hover:ring-2 hover:ring-nobra-border",
                  )}
                >
                  <img
                    src={albumPhotoThumbUrl(photo) || undefined}
                    alt=""
                    draggable={false}
                    className="h-full w-full object-cover"
                  />
                  {usedText && (
                    <span className="absolute bottom-1 left-1 rounded bg-black/60 px-1 text-[10px] text-white">
                      {usedText}
                    </span>
                  )}
                  {order >= 0 && (
                    <span className="absolute top-1 right-1 flex h-5 w-5 items-center justify-center rounded-full bg-nobra-primary text-[11px] font-semibold text-white">
                      {order + 1}
                    </span>
                  )}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      {target.mode === "page" && (
        <div className="flex items-center justify-between gap-2 border-t border-nobra-border pt-2">
          <span className="text-[12px] text-nobra-gray-400">{pickFooter(picked.length)}</span>
          <Button size="sm" disabled={!picked.length} onClick={fillPage}>
            Replace {target.side} page
          </Button>
        </div>
      )}
    </div>,
    document.body,
  );
}
