// The edit view's right-hand panel: album figures when no spread is active, else the active
// spread's heading and its Page and Photo tabs.
import type { AlbumStyle } from "../../../lib";
import { joinClassNames, Tabs } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import { spreadPageLabels, visibleFrames, type AlbumSpread, type SpreadFrame } from "../../model";
import { photoTabState, shownFrame, shownTab, type InspectorTabId } from "../lib/panels";
import { FrameInspector } from "./frame_inspector";
import { SpreadInspector } from "./spread_inspector";

export interface EditorInspectorProps {
  editor: AlbumEditor;
  /** The studio's learned style; null until it has loaded (or when it could not be). */
  styleProfile: AlbumStyle | null;
}

function AlbumFigures({ editor }: { editor: AlbumEditor }) {
  const { doc } = editor;
  const figures = [
    ["Spreads", String(doc.spreads.length)],
    ["Unused photos", String(doc.unusedPhotoIds.length)],
    ["Pages", `${doc.pageBudget?.used_pages ?? 0} / ${doc.pageBudget?.max_pages ?? 0}`],
  ];
  return (
    <div className="space-y-4 p-4">
      <p className="text-[12px] text-nobra-gray-400">Select a spread or photo frame to edit</p>
      <dl className="space-y-2">
        {figures.map(([label, value]) => (
          <div key={label} className="flex items-baseline justify-between text-[12px]">
            <dt className="text-nobra-gray-400">{label}</dt>
            <dd className="font-semibold tabular-nums text-nobra-fg">{value}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}

function FrameStrip({
  editor,
  spread,
  frames,
  selected,
}: {
  editor: AlbumEditor;
  spread: AlbumSpread;
  frames: SpreadFrame[];
  selected: SpreadFrame | null;
}) {
  return (
    <div className="border-b border-nobra-border px-3 py-3">
      <p className="mb-2 text-[11px] font-semibold tracking-wider text-nobra-gray-500 uppercase">
        Photos on spread
      </p>
      <div className="flex flex-wrap gap-1.5">
        {frames.map((frame, index) => {
          const photo = frame.photoId ? editor.photoById.get(frame.photoId) : undefined;
          const on = frame.id === selected?.id;
          return (
            <button
              key={frame.id}
              type="button"
              title={photo?.file_name || `Frame ${index + 1}`}
              aria-pressed={on}
              onClick={() => editor.selectFrame(spread.id, frame.id)}
              className={joinClassNames(
                "flex h-10 w-10 items-center justify-center overflow-hidden rounded-md bg-nobra-overlay text-[11px] text-nobra-gray-400",
                on ? "ring-2 ring-nobra-primary" : "ring-1 ring-nobra-border",
              )}
            >
              {photo ? (
                <img
                  src={albumPhotoThumbUrl(photo) || undefined}
                  alt=""
                  draggable={false}
                  className="h-full w-full object-cover"
                />
              ) : (
                index + 1
              )}
            </button>
          );
        })}
      </div>
    </div>
  );
}

function PhotoPanel({ editor, spread }: { editor: AlbumEditor; spread: AlbumSpread }) {
  const frames = visibleFrames(spread);
  const frame = shownFrame(spread, editor.selection);
  if (!frame) {
    return <p className="p-4 text-[12px] text-nobra-gray-400">No frames on this spread</p>;
  }
  return (
    <>
      {frames.length > 1 && (
        <FrameStrip editor={editor} spread={spread} frames={frames} selected={frame} />
      )}
      <FrameInspector key={frame.id} editor={editor} spread={spread} frame={frame} />
    </>
  );
}

export function EditorInspector({ editor, styleProfile }: EditorInspectorProps) {
  const spread = editor.activeSpread;
  const photoTab = spread ? photoTabState(spread) : null;
  const tab: InspectorTabId = spread ? shownTab(editor.inspectorTab, spread) : "page";
  const index = spread ? editor.doc.spreads.indexOf(spread) : -1;
  return (
    <aside
      aria-label="Inspector"
      data-testid="album-inspector"
      className="flex w-[260px] shrink-0 flex-col border-l border-nobra-border bg-nobra-card"
    >
      {!spread || !photoTab ? (
        <AlbumFigures editor={editor} />
      ) : (
        <>
          <div className="space-y-2 border-b border-nobra-border px-3 pt-3 pb-2.5">
            <h2 className="font-clash text-[13px] font-semibold">
              {spreadPageLabels(spread, index).range}
            </h2>
            <Tabs<InspectorTabId>
              size="sm"
              aria-label="Inspector"
              value={tab}
              onChange={editor.setInspectorTab}
              options={[
                { value: "page", label: "Page" },
                {
                  value: "photo",
                  label: "Photo",
                  disabled: !photoTab.enabled,
                  badge: photoTab.badge ? (
                    <span className="rounded-full bg-white/20 px-1 text-[9px] tabular-nums">
                      {photoTab.badge}
                    </span>
                  ) : undefined,
                },
              ]}
            />
          </div>
          <div className="min-h-0 flex-1 overflow-y-auto" role="tabpanel">
            {tab === "page" ? (
              <SpreadInspector editor={editor} spread={spread} style={styleProfile} />
            ) : (
              <PhotoPanel editor={editor} spread={spread} />
            )}
          </div>
        </>
      )}
    </aside>
  );
}
