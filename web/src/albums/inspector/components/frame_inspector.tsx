// The Photo tab for one frame: its crop, colour, layers, and size and place on the spread.
import { Button, joinClassNames } from "../../../ui";
import type { AlbumEditor } from "../../editor";
import {
  albumSizeIn,
  CROP_ASPECT_OPTIONS,
  frameLayers,
  FULL_PAGE,
  isCoverSpread,
  MIN_FRAME_SIZE,
  PHOTO_FILTER_OPTIONS,
  withLegacyBounds,
  type Adjustments,
  type AlbumSpread,
  type FrameCrop,
  type SpreadFrame,
} from "../../model";
import { frameFractionAspect, resizedFrameRect, type FrameDimension } from "../lib/frame_size";
import { percentText, signedText, zoomText } from "../lib/texts";
import { InspectorSection } from "./inspector_section";
import { InspectorSlider, type LiveSliderChange } from "./inspector_slider";
import { LayersPanel } from "./layers_panel";

export interface FrameInspectorProps {
  editor: AlbumEditor;
  spread: AlbumSpread;
  frame: SpreadFrame;
}

const choice = (on: boolean) =>
  joinClassNames(
    "h-6 rounded-button px-2 text-[11px] font-medium ring-1",
    on
      ? "bg-nobra-primary text-white ring-nobra-primary"
      : "bg-nobra-overlay text-nobra-gray-300 ring-nobra-border hover:text-nobra-fg",
  );

const ADJUSTMENTS: { key: keyof Adjustments; label: string }[] = [
  { key: "brightness", label: "Brightness" },
  { key: "contrast", label: "Contrast" },
  { key: "saturation", label: "Saturation" },
];

/** A labelled row of toggle buttons, one of them current. */
function ChoiceButtons<Id extends string>(props: {
  label: string;
  options: readonly { id: Id; label: string }[];
  current: string | null | undefined;
  onChoose: (id: Id) => void;
}) {
  return (
    <div className="space-y-1">
      <p className="text-[11px] font-medium text-nobra-gray-300">{props.label}</p>
      <div className="flex flex-wrap gap-1">
        {props.options.map((option) => (
          <button
            key={option.id}
            type="button"
            aria-pressed={props.current === option.id}
            className={choice(props.current === option.id)}
            onClick={() => props.onChoose(option.id)}
          >
            {option.label}
          </button>
        ))}
      </div>
    </div>
  );
}

function CropSection({ editor, spread, frame }: FrameInspectorProps) {
  const crop = frame.crop;
  const setCrop = (fields: Partial<FrameCrop>) =>
    editor.updateFrameCrop(spread.id, frame.id, fields);
  return (
    <InspectorSection title="Crop">
      <InspectorSlider
        label="Zoom"
        testId="album-frame-zoom"
        value={crop.zoom}
        min={1}
        max={3}
        step={0.05}
        format={zoomText}
        onCommit={(zoom) => setCrop({ zoom })}
        live={cropGesture(editor, spread.id, frame.id, "zoom")}
      />
      <div className="flex flex-wrap gap-1">
        <button
          type="button"
          aria-pressed={crop.fit === "fill"}
          className={choice(crop.fit === "fill")}
          onClick={() => setCrop({ fit: "fill" })}
        >
          Fill frame
        </button>
        <button
          type="button"
          aria-pressed={crop.fit === "fit"}
          className={choice(crop.fit === "fit")}
          onClick={() => setCrop({ fit: "fit" })}
        >
          Fit whole photo
        </button>
        <button
          type="button"
          title="Back to the AI subject-aware crop"
          className={choice(false)}
          onClick={() => editor.resetFrameCrop(spread.id, frame.id)}
        >
          Reset
        </button>
      </div>
      <p className="text-[11px] leading-snug text-nobra-gray-500">
        Drag the photo on the canvas (or scroll over it) to reposition it.
      </p>
      {!isCoverSpread(spread) && frame.photoId && (
        <Button
          size="sm"
          variant="secondary"
          fullWidth
          onClick={() => frame.photoId && editor.removePhotoAndRelayout(spread.id, frame.photoId)}
        >
          Remove photo & re-layout spread
        </Button>
      )}
    </InspectorSection>
  );
}

/** A crop slider's drag: the crop follows the pointer and the drag is one undo step. */
function cropGesture(
  editor: AlbumEditor,
  spreadId: string,
  frameId: string,
  field: "zoom" | "panX" | "panY",
): LiveSliderChange {
  return {
    begin: editor.beginCropGesture,
    change: (value) => editor.updateFrameCropLive(spreadId, frameId, { [field]: value }),
    end: editor.endCropGesture,
  };
}

function AdjustSection({ editor, spread, frame }: FrameInspectorProps) {
  const adjustments = frameLayers(frame)[0]?.adjustments;
  const filter = frame.crop.filter;
  const edited =
    (filter && filter !== "original") || ADJUSTMENTS.some(({ key }) => !!adjustments?.[key]);
  return (
    <InspectorSection title="Adjust" hint={edited ? "edited" : undefined} folded>
      <ChoiceButtons
        label="Filter"
        options={PHOTO_FILTER_OPTIONS}
        current={filter || "original"}
        onChoose={(id) => editor.setPhotoFilter(spread.id, frame.id, id)}
      />
      {ADJUSTMENTS.map(({ key, label }) => (
        <InspectorSlider
          key={key}
          label={label}
          value={adjustments?.[key] ?? 0}
          min={-100}
          max={100}
          step={1}
          format={signedText}
          onCommit={(value) => editor.setLayerAdjustments(spread.id, frame.id, { [key]: value })}
        />
      ))}
    </InspectorSection>
  );
}

function SizeSection({ editor, spread, frame }: FrameInspectorProps) {
  const index = spread.frames.findIndex((entry) => entry.id === frame.id);
  const bounds = withLegacyBounds(frame, spread.layout, Math.max(index, 0)).bounds ?? FULL_PAGE;
  const { width, height } = albumSizeIn(editor.doc);
  const aspect = frameFractionAspect(spread, frame.crop.aspectRatio, width, height);
  const sizeSlider = (dimension: FrameDimension) => {
    const anchor = dimension === "width" ? ("edge-e" as const) : ("edge-s" as const);
    // Each move of a drag starts from the frame as the last one left it (this render's).
    const rectFor = (size: number) => resizedFrameRect(bounds, dimension, size, aspect);
    return (
      <InspectorSlider
        label={dimension === "width" ? "Frame width" : "Frame height"}
        value={dimension === "width" ? bounds.w : bounds.h}
        min={MIN_FRAME_SIZE}
        max={1}
        step={0.01}
        format={percentText}
        onCommit={(size) =>
          editor.updateFrameBounds(spread.id, frame.id, rectFor(size), { anchor })
        }
        live={{
          begin: editor.beginCropGesture,
          change: (size) =>
            editor.updateFrameBoundsLive(spread.id, frame.id, rectFor(size), { anchor }),
          end: () => editor.endGeometryGesture(null),
        }}
      />
    );
  };
  return (
    <InspectorSection title="Frame size & position" folded>
      <ChoiceButtons
        label="Aspect ratio"
        options={CROP_ASPECT_OPTIONS}
        current={frame.crop.aspectRatio}
        onChoose={(id) => editor.setAspectRatio(spread.id, frame.id, id)}
      />
      {sizeSlider("width")}
      {sizeSlider("height")}
      {frame.photoId &&
        (["panX", "panY"] as const).map((axis) => (
          <InspectorSlider
            key={axis}
            label={axis === "panX" ? "Pan X" : "Pan Y"}
            value={frame.crop[axis]}
            min={0}
            max={1}
            step={0.01}
            format={percentText}
            onCommit={(value) => editor.updateFrameCrop(spread.id, frame.id, { [axis]: value })}
            live={cropGesture(editor, spread.id, frame.id, axis)}
          />
        ))}
    </InspectorSection>
  );
}

export function FrameInspector(props: FrameInspectorProps) {
  const { editor, spread, frame } = props;
  const layerCount = frameLayers(frame).length;
  return (
    <div>
      {!frame.photoId ? (
        <p className="border-b border-nobra-border px-3 py-3 text-[12px] text-nobra-gray-400">
          No photo in this frame — pick one from the tray
        </p>
      ) : (
        <>
          <CropSection {...props} />
          <AdjustSection {...props} />
          <InspectorSection
            title="Layers"
            hint={layerCount > 1 ? String(layerCount) : undefined}
            folded
          >
            <LayersPanel editor={editor} spreadId={spread.id} frame={frame} />
          </InspectorSection>
        </>
      )}
      <SizeSection {...props} />
    </div>
  );
}
