// The Page tab: what the active spread is laid with, the album's spacing, the studio's style,
// the background, frame roles and the spread's own actions.
import type { AlbumStyle } from "../../../lib";
import { Button, joinClassNames, LockIcon, UnlockIcon } from "../../../ui";
import { editorOperations, type AlbumEditor } from "../../editor";
import {
  coverRole,
  coverTitle,
  findLayoutTemplate,
  isCoverSpread,
  MAX_SPINE_WIDTH_IN,
  spineWidthIn,
  type AlbumSpread,
  type FrameRole,
} from "../../model";
import { useSpacingUnit } from "../hooks/use_spacing_unit";
import { BACKGROUND_PRESETS, deleteSpreadState, protectionText, sameColor } from "../lib/texts";
import { InchesField } from "./inches_field";
import { InspectorSection } from "./inspector_section";
import { LayoutSuggestionList } from "./layout_suggestion_list";
import { SpacingControls } from "./spacing_controls";
import { UnitSwitch } from "./unit_switch";

export interface SpreadInspectorProps {
  editor: AlbumEditor;
  spread: AlbumSpread;
  style: AlbumStyle | null;
}

const note = "text-[11px] leading-snug text-nobra-gray-500";

function CoverSection({ editor, spread }: { editor: AlbumEditor; spread: AlbumSpread }) {
  const [unit] = useSpacingUnit();
  const back = coverRole(spread) === "back-cover";
  return (
    <>
      <InspectorSection title={coverTitle(spread) ?? "Cover"}>
        <p className="text-[12px] text-nobra-fg">
          {findLayoutTemplate(spread.coverLayout)?.label ?? "Cover"}
        </p>
        <p className={note}>
          {back
            ? "The back board. Drag a photo onto it from the tray, or leave it plain and pick its colour below."
            : "One photo on the front board — drag a new photo from the tray onto it to swap."}
        </p>
      </InspectorSection>
      <InspectorSection title="Spine">
        <div className="flex items-center justify-between gap-2">
          <span className="text-[11px] font-medium text-nobra-gray-300">Spine width</span>
          <UnitSwitch />
        </div>
        <InchesField
          label="Spine width"
          inches={spineWidthIn(editor.doc)}
          unit={unit}
          largestInches={MAX_SPINE_WIDTH_IN}
          commit={(inches) => editor.setSpineWidth(inches)}
        />
        <p className={note}>
          The strip between the back and front boards. Your lab gives the width for your page count
          and paper — it's on their cover template.
        </p>
      </InspectorSection>
    </>
  );
}

function StyleSection({ style }: { style: AlbumStyle | null }) {
  const lines = style?.ready ? (style.summary_lines ?? []) : [];
  if (!lines.length) return null;
  return (
    <InspectorSection title="Your style" hint={`${style?.signal_count ?? 0} signals`} folded>
      <ul className="list-disc space-y-0.5 pl-4 text-[11px] leading-snug text-nobra-gray-300">
        {lines.map((line, index) => (
          <li key={index}>{line}</li>
        ))}
      </ul>
      <p className={note}>
        Learned from your edits and the albums you've shipped. Layout suggestions and new AI drafts
        lean this way.
      </p>
    </InspectorSection>
  );
}

function BackgroundSection({ editor, spread }: { editor: AlbumEditor; spread: AlbumSpread }) {
  const color = spread.backgroundColor || "#FFFFFF";
  const setColor = (next: string) => editor.setSpreadBackgroundColor(spread.id, next);
  return (
    <InspectorSection title="Background">
      <div className="flex items-center gap-2">
        <input
          type="color"
          aria-label="Page background color"
          value={color.length === 7 ? color.toLowerCase() : "#ffffff"}
          onChange={(event) => setColor(event.target.value.toUpperCase())}
          className="h-7 w-9 cursor-pointer rounded-button bg-transparent"
        />
        <span className="font-mono text-[11px] text-nobra-gray-300 uppercase">{color}</span>
      </div>
      <div className="flex flex-wrap gap-1.5">
        {BACKGROUND_PRESETS.map((preset) => (
          <button
            key={preset.color}
            type="button"
            title={preset.label}
            aria-label={preset.label}
            aria-pressed={sameColor(color, preset.color)}
            onClick={() => setColor(preset.color)}
            className={joinClassNames(
              "h-6 w-6 rounded-full ring-1 ring-nobra-border",
              sameColor(color, preset.color) && "outline-2 outline-offset-2 outline-nobra-primary",
            )}
            style={{ backgroundColor: preset.color }}
          />
        ))}
      </div>
    </InspectorSection>
  );
}

function FrameRolesSection({ editor, spread }: { editor: AlbumEditor; spread: AlbumSpread }) {
  const first = spread.frames[0];
  const setAll = (role: FrameRole) =>
    editor.commit((doc) =>
      editorOperations.mapSpread(doc, spread.id, (entry) =>
        entry.frames.every((frame) => frame.role === role)
          ? entry
          : { ...entry, frames: entry.frames.map((frame) => ({ ...frame, role })) },
      ),
    );
  return (
    <InspectorSection title="Frame roles" folded>
      <div className="flex flex-wrap gap-1.5">
        <Button
          size="sm"
          variant="secondary"
          disabled={!first}
          onClick={() => first && editor.setFrameRole(spread.id, first.id, "hero")}
        >
          Hero spread
        </Button>
        <Button size="sm" variant="secondary" onClick={() => setAll("standard")}>
          Standard frames
        </Button>
      </div>
    </InspectorSection>
  );
}

function ActionsSection({ editor, spread }: { editor: AlbumEditor; spread: AlbumSpread }) {
  const removal = deleteSpreadState(spread, editor.doc.spreads.length);
  return (
    <InspectorSection title="Actions">
      <div>
        <Button
          size="sm"
          variant={spread.locked ? "primary" : "secondary"}
          aria-pressed={!!spread.locked}
          onClick={() => editor.toggleSpreadLock(spread.id)}
        >
          {spread.locked ? (
            <LockIcon className="h-3.5 w-3.5" />
          ) : (
            <UnlockIcon className="h-3.5 w-3.5" />
          )}
          {spread.locked ? "Locked" : "Lock spread"}
        </Button>
        <p className={joinClassNames(note, "mt-1")}>{protectionText(spread)}</p>
      </div>
      <div className="flex flex-wrap gap-1.5">
        {!isCoverSpread(spread) && (
          <Button
            size="sm"
            variant="secondary"
            title="Next layout for the photos on this spread — press again for another (R)"
            onClick={() => editor.cycleSpreadLayout(spread.id, 1)}
          >
            Re-layout
          </Button>
        )}
        <Button size="sm" variant="secondary" onClick={() => editor.duplicateSpread(spread.id)}>
          Duplicate
        </Button>
        <Button
          size="sm"
          variant="secondary"
          disabled={removal.disabled}
          title={removal.title}
          onClick={() => editor.deleteSpread(spread.id)}
        >
          Delete
        </Button>
      </div>
    </InspectorSection>
  );
}

export function SpreadInspector({ editor, spread, style }: SpreadInspectorProps) {
  const cover = isCoverSpread(spread);
  return (
    <div>
      {spread.section && (
        <p className="border-b border-nobra-border px-3 py-2 text-[12px] font-medium text-nobra-fg">
          {spread.section}
        </p>
      )}
      {cover ? (
        <CoverSection editor={editor} spread={spread} />
      ) : (
        <LayoutSuggestionList editor={editor} spread={spread} styleReady={!!style?.ready} />
      )}
      <SpacingControls
        spacingIn={editor.spacingIn}
        spineGapIn={editor.spineGapIn}
        albumHeightIn={Number(editor.doc.albumSize?.height_in) || 0}
        style={style}
        setAlbumSpacing={editor.setAlbumSpacing}
        setSpineGap={editor.setSpineGap}
      />
      <StyleSection style={style} />
      <BackgroundSection editor={editor} spread={spread} />
      {!cover && <FrameRolesSection editor={editor} spread={spread} />}
      <ActionsSection editor={editor} spread={spread} />
    </div>
  );
}
