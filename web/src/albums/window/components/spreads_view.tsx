// The album's spreads: in the edit view the active one large beside the strip of all spreads;
// in the overview every spread as a tile, a double click opening it in the edit view.
import type { AlbumEditor } from "../../editor";
import { spreadPageLabels, type AlbumSpread } from "../../model";
import { joinClassNames } from "../../../ui";
import type { CanvasView } from "../lib/shortcuts";
import { SpreadCanvas } from "../../canvas";
import { SpreadPreview } from "./spread_preview";

export interface SpreadsViewProps {
  editor: AlbumEditor;
  view: CanvasView;
  openCommentsBySpread: ReadonlyMap<string, number>;
  onEditSpread: (spreadId: string) => void;
}

function SpreadTile({
  editor,
  spread,
  index,
  active,
  comments,
  onEditSpread,
}: {
  editor: AlbumEditor;
  spread: AlbumSpread;
  index: number;
  active: boolean;
  comments: number;
  onEditSpread: (spreadId: string) => void;
}) {
  const labels = spreadPageLabels(spread, index);
  return (
    <button
      type="button"
      data-testid="album-spread-tile"
      aria-current={active ? "true" : undefined}
      aria-label={labels.range}
      onClick={() => editor.focusSpread(spread.id)}
      onDoubleClick={() => onEditSpread(spread.id)}
      className={joinClassNames(
        "group relative block w-full rounded-md p-1.5 text-left",
        active ? "bg-nobra-overlay ring-2 ring-nobra-primary" : "hover:bg-nobra-overlay",
      )}
    >
      <SpreadPreview
        doc={editor.doc}
        spread={spread}
        index={index}
        photoById={editor.photoById}
        labelled={false}
      />
      <span className="mt-1 flex items-center justify-between text-[11px] text-nobra-gray-300">
        <span>{labels.range}</span>
        <span className="flex gap-1">
          {spread.locked && <span aria-label="Locked">🔒</span>}
          {comments > 0 && (
            <span className="rounded-full bg-nobra-primary px-1.5 text-[10px] text-white">
              {comments}
            </span>
          )}
        </span>
      </span>
    </button>
  );
}

export function SpreadsView({
  editor,
  view,
  openCommentsBySpread,
  onEditSpread,
}: SpreadsViewProps) {
  const { doc, activeSpread } = editor;
  const tiles = doc.spreads.map((spread, index) => (
    <SpreadTile
      key={spread.id}
      editor={editor}
      spread={spread}
      index={index}
      active={spread.id === activeSpread?.id}
      comments={openCommentsBySpread.get(spread.id) ?? 0}
      onEditSpread={onEditSpread}
    />
  ));
  if (view === "overview") {
    return (
      <div className="h-full overflow-y-auto p-6">
        <div className="grid grid-cols-[repeat(auto-fill,minmax(240px,1fr))] gap-4">{tiles}</div>
      </div>
    );
  }
  return (
    <div className="flex h-full min-h-0">
      <nav
        aria-label="Spreads"
        className="w-56 shrink-0 space-y-1 overflow-y-auto border-r border-nobra-border p-2"
      >
        {tiles}
      </nav>
      <main className="min-w-0 flex-1">
        <SpreadCanvas editor={editor} />
      </main>
    </div>
  );
}
