// "Layouts for these photos": the best two-page layouts for the spread's photos, drawn small;
// a click lays the spread out that way.
import { useMemo } from "react";
import { joinClassNames } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import {
  documentPageAspect,
  spreadLayoutKey,
  spreadPhotoIds,
  suggestForPhotos,
  type LayoutSuggestion,
} from "../../layout";
import { boundsToStyle, type AlbumSpread } from "../../model";
import {
  SHOWN_SUGGESTIONS,
  suggestionDrawing,
  suggestionNotes,
  suggestionTitle,
  warningTitle,
} from "../lib/suggestion_cards";
import { suggestionSummary } from "../lib/texts";
import { InspectorSection } from "./inspector_section";

export interface LayoutSuggestionListProps {
  editor: AlbumEditor;
  spread: AlbumSpread;
  styleReady: boolean;
}

function SuggestionCard({
  editor,
  suggestion,
  pageAspect,
  current,
  best,
  onApply,
}: {
  editor: AlbumEditor;
  suggestion: LayoutSuggestion;
  pageAspect: number;
  current: boolean;
  best: boolean;
  onApply: () => void;
}) {
  const drawing = suggestionDrawing(suggestion, editor.gap);
  const title = suggestionTitle(suggestion);
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      aria-current={current ? "true" : undefined}
      data-testid="album-layout-suggestion"
      data-left-layout={suggestion.leftLayout}
      data-right-layout={suggestion.rightLayout}
      onClick={onApply}
      className={joinClassNames(
        "relative block w-full rounded-md p-1 text-left ring-1 transition-colors",
        current ? "ring-2 ring-nobra-primary" : "ring-nobra-border hover:ring-nobra-gray-500",
      )}
    >
      <span
        className="relative block w-full overflow-hidden bg-white"
        style={{ aspectRatio: `${2 * pageAspect} / 1` }}
      >
        {drawing.slots.map((slot) => {
          const photo = slot.photoId ? editor.photoById.get(slot.photoId) : undefined;
          return (
            <span
              key={slot.key}
              className="overflow-hidden bg-nobra-gray-700/40"
              style={boundsToStyle(slot.rect)}
            >
              {photo && (
                <img
                  src={albumPhotoThumbUrl(photo) || undefined}
                  alt=""
                  draggable={false}
                  decoding="async"
                  className="h-full w-full object-cover"
                />
              )}
            </span>
          );
        })}
        {!drawing.panorama && <span className="absolute inset-y-0 left-1/2 w-px bg-black/15" />}
      </span>
      {best && (
        <span className="absolute top-1.5 left-1.5 rounded-sm bg-nobra-primary px-1 text-[8px] font-bold tracking-wide text-white">
          BEST FIT
        </span>
      )}
      {suggestion.warnings.length > 0 && (
        <span
          title={warningTitle(suggestion)}
          className="absolute top-1.5 right-1.5 flex h-3.5 w-3.5 items-center justify-center rounded-full bg-nobra-red text-[9px] font-bold text-white"
        >
          !
        </span>
      )}
    </button>
  );
}

export function LayoutSuggestionList({ editor, spread, styleReady }: LayoutSuggestionListProps) {
  const { doc, gap, rankerStyleVersion } = editor;
  const photoIds = spreadPhotoIds(spread);
  const idsKey = photoIds.join(",");
  const gapKey = JSON.stringify(gap);
  // Recomputed when the photos, the album size, the gap or the studio's style change.
  const suggestions = useMemo(
    () => (photoIds.length ? suggestForPhotos(doc, photoIds) : []),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [doc.photos, doc.albumSize, gapKey, idsKey, rankerStyleVersion],
  );
  const currentKey = spreadLayoutKey(spread);
  const notes = suggestionNotes(suggestions, currentKey);
  const pageAspect = documentPageAspect(doc);

  return (
    <InspectorSection title="Layouts for these photos" data-tour="editor-inspector-layouts">
      {!photoIds.length ? (
        <p className="text-[11px] leading-snug text-nobra-gray-500">
          Drag photos from the tray onto this spread — it lays itself out around them.
        </p>
      ) : (
        <>
          <div className="grid grid-cols-2 gap-1.5">
            {suggestions.slice(0, SHOWN_SUGGESTIONS).map((suggestion, index) => (
              <SuggestionCard
                key={suggestion.key}
                editor={editor}
                suggestion={suggestion}
                pageAspect={pageAspect}
                current={suggestion.key === currentKey}
                best={index === 0}
                onApply={() => editor.applySpreadVariant(spread.id, suggestion, "picker")}
              />
            ))}
          </div>
          {(notes.reasons.length > 0 || notes.warnings.length > 0) && (
            <ul className="space-y-0.5 text-[11px] leading-snug">
              {notes.reasons.map((reason) => (
                <li key={reason} className="text-nobra-gray-300">
                  <span className="mr-1 text-nobra-green">✓</span>
                  {reason}
                </li>
              ))}
              {notes.warnings.map((warning) => (
                <li key={warning} className="text-nobra-red">
                  <span className="mr-1 font-bold">!</span>
                  {warning}
                </li>
              ))}
            </ul>
          )}
          <p className="text-[10px] leading-snug text-nobra-gray-500">
            {suggestionSummary(suggestions.length, photoIds.length, styleReady)}
          </p>
        </>
      )}
    </InspectorSection>
  );
}
