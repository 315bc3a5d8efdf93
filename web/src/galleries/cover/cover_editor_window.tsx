// The cover editor window: frame a photo cover by its focal point or a video cover by a few
// looping seconds, choose the template, and save.
import { useCallback, useRef, useState, type PointerEvent } from "react";
import { currentWindow, emit, log, updateSelectionCover, updateSelectionDesign } from "../../lib";
import { AlertBanner, Spinner, joinClassNames, startWindowDrag, errorText } from "../../ui";
import {
  COVER_TEMPLATES,
  clamp01,
  clampLoopStart,
  clockLabel,
  coverTextColor,
  coverTitle,
  grabLoop,
  initialLoopStart,
  loopLength,
  photoSource,
  hexOr,
  rgbChannels,
  studioLabel,
  titleFontFamily,
  videoErrorText,
  type CoverTemplate,
} from "./cover_layout";
import { CoverLayoutPreview, type CoverPreviewLook } from "./cover_layout_preview";
import { LoopingVideoWindow } from "./looping_video_window";

export const COVER_SET_EVENT = "album-cover-set";

/**
 * Tells the other windows the cover changed. The change is saved by then, so a window that missed
 * the news is no failure of the save: it is logged, and the editor goes on as saved.
 */
async function announceCoverSet(selectionId: string): Promise<void> {
  try {
    await emit(COVER_SET_EVENT, { selectionId });
  } catch (failure) {
    log.warn("cover-editor", "Could not announce the saved cover:", errorText(failure));
  }
}

export interface CoverEditorWindowProps {
  selectionId: string;
  storageKey?: string;
  streamUid?: string;
  streamMp4Url?: string;
  clientName: string;
  studioName: string;
  eventTitle: string;
  photoCount: number;
  initialFocalX: number;
  initialFocalY: number;
  colorTheme: string;
  themeBg: string;
  themeText: string;
  themeAccent: string;
  initialCoverTemplate: string;
  initialFont: string;
  isVideo: boolean;
  initialStartSeconds: number;
}

const PANEL_MIN = 260;
const PANEL_MAX = 680;

function asTemplate(value: string): CoverTemplate {
  return COVER_TEMPLATES.some(([id]) => id === value) ? (value as CoverTemplate) : "classic";
}

export function CoverEditorWindow(props: CoverEditorWindowProps) {
  const [focal, setFocal] = useState({
    x: clamp01(props.initialFocalX),
    y: clamp01(props.initialFocalY),
  });
  const [imageLoaded, setImageLoaded] = useState(false);
  const [panelWidth, setPanelWidth] = useState(420);
  const [template, setTemplate] = useState<CoverTemplate>(asTemplate(props.initialCoverTemplate));
  const [templateBusy, setTemplateBusy] = useState(false);
  const [duration, setDuration] = useState<number | null>(null);
  const [videoError, setVideoError] = useState<string | null>(null);
  const [loopStart, setLoopStart] = useState(0);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const videoRef = useRef<HTMLVideoElement>(null);
  const containerRef = useRef<HTMLDivElement>(null);

  const themeBg = hexOr(props.themeBg, "#FFFFFF");
  const themeText = hexOr(props.themeText, "#1A1A1A");
  const themeAccent = hexOr(props.themeAccent, "#0C5F47");
  const look: CoverPreviewLook = {
    template,
    title: coverTitle(props.eventTitle, props.clientName),
    studio: studioLabel(props.studioName),
    titleFont: titleFontFamily(props.initialFont),
    textColor: coverTextColor(props.colorTheme, themeText),
    themeBg,
    themeText,
    accent: themeAccent,
    borderRgb: rgbChannels(themeText),
    accentRgb: rgbChannels(themeAccent),
  };
  const length = loopLength(duration ?? 0);
  const videoSource = props.isVideo ? props.streamMp4Url : undefined;
  const stillProcessing = props.isVideo && !videoSource;

  const seek = useCallback((seconds: number) => {
    setLoopStart(seconds);
    if (videoRef.current) videoRef.current.currentTime = seconds;
  }, []);

  const placeFocal = (event: PointerEvent<HTMLDivElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    setFocal({
      x: clamp01((event.clientX - box.left) / box.width),
      y: clamp01((event.clientY - box.top) / box.height),
    });
  };

  const chooseTemplate = async (next: CoverTemplate) => {
    if (next === template || templateBusy) return;
    const previous = template;
    setTemplate(next);
    setTemplateBusy(true);
    setError(null);
    try {
      await updateSelectionDesign(props.selectionId, { cover_template: next });
    } catch {
      setTemplate(previous);
      setError("Failed to update cover template");
      setTemplateBusy(false);
      return;
    }
    await announceCoverSet(props.selectionId);
    setTemplateBusy(false);
  };

  const save = async () => {
    const key = props.isVideo ? props.streamUid : props.storageKey;
    setError(null);
    if (!key) {
      setError("Missing cover file identifier");
      return;
    }
    setSaving(true);
    try {
      await updateSelectionCover(props.selectionId, {
        coverStorageKey: key,
        focalX: props.isVideo ? 0.5 : focal.x,
        focalY: props.isVideo ? 0.5 : focal.y,
        ...(props.isVideo ? { startSeconds: loopStart } : {}),
      });
    } catch (failure) {
      setError(errorText(failure) || "Failed to set cover");
      setSaving(false);
      return;
    }
    await announceCoverSet(props.selectionId);
    await currentWindow()
      .close()
      .catch((failure: unknown) => {
        log.warn("cover-editor", "Could not close the window:", errorText(failure));
        setSaving(false);
      });
  };

  const resizePanel = (event: PointerEvent<HTMLDivElement>) => {
    if (event.buttons !== 1 || !containerRef.current) return;
    const right = containerRef.current.getBoundingClientRect().right;
    setPanelWidth(Math.min(PANEL_MAX, Math.max(PANEL_MIN, Math.round(right - event.clientX))));
  };

  const previewMedia = props.isVideo ? (
    videoSource ? (
      <LoopingVideoWindow
        src={videoSource}
        start={loopStart}
        length={length}
        className="h-full w-full object-cover"
      />
    ) : null
  ) : props.storageKey ? (
    <img
      src={photoSource(props.storageKey)}
      alt=""
      className="h-full w-full object-cover"
      style={{ objectPosition: `${focal.x * 100}% ${focal.y * 100}%` }}
    />
  ) : null;

  return (
    <div
      className="flex h-full flex-col bg-nobra-bg text-nobra-fg"
      data-testid="cover-editor-window"
    >
      <header
        data-drag-region
        onPointerDown={startWindowDrag}
        className="flex h-12 shrink-0 items-center gap-3 border-b border-nobra-border pl-20 pr-4"
      >
        <h1 className="flex-1 text-[14px] font-semibold">Cover Designer</h1>
        <button
          type="button"
          onClick={() => void currentWindow().close()}
          className="rounded-button border border-nobra-border px-4 py-1.5 text-[12px] font-medium hover:bg-nobra-surface-3"
        >
          Cancel
        </button>
        <button
          type="button"
          disabled={saving || stillProcessing}
          onClick={() => void save()}
          className="rounded-button bg-nobra-primary px-4 py-1.5 text-[12px] font-semibold text-white hover:bg-nobra-primary-hover disabled:opacity-60"
        >
          {saving ? "Saving…" : "Save"}
        </button>
      </header>
      <div ref={containerRef} className="flex min-h-0 flex-1">
        <div className="flex min-w-0 flex-1 flex-col gap-3 p-6">
          <p className="text-[12px] text-nobra-gray-400">
            {props.isVideo
              ? "Play or scrub the video to choose the frame used as the Album Cover preview."
              : "Click or drag on the image to set the Album Cover. Preview updates what it will look like on the browser and mobile."}
          </p>
          {error ? <AlertBanner tone="error" title={error} /> : null}
          <div className="flex min-h-0 flex-1 items-center justify-center rounded-card bg-nobra-surface-2 p-4">
            {props.isVideo ? (
              <VideoStage
                source={videoSource}
                videoRef={videoRef}
                duration={duration}
                error={videoError}
                onMetadata={(seconds) => {
                  setDuration(seconds);
                  seek(initialLoopStart(props.initialStartSeconds, seconds));
                }}
                onDuration={setDuration}
                onError={setVideoError}
              />
            ) : props.storageKey ? (
              <div
                className="relative max-h-full cursor-crosshair touch-none select-none"
                data-testid="cover-focal-target"
                onPointerDown={(event) => {
                  event.currentTarget.setPointerCapture(event.pointerId);
                  placeFocal(event);
                }}
                onPointerMove={(event) => {
                  if (event.buttons === 1) placeFocal(event);
                }}
              >
                <img
                  src={photoSource(props.storageKey)}
                  alt="Album cover"
                  draggable={false}
                  onLoad={() => setImageLoaded(true)}
                  className="block max-h-[calc(100vh-180px)] max-w-full rounded-[8px]"
                />
                {imageLoaded ? (
                  <span
                    className="pointer-events-none absolute h-6 w-6 -translate-x-1/2 -translate-y-1/2 rounded-full border-2 border-white shadow-[0_0_0_2px_rgba(0,0,0,0.35)]"
                    style={{ left: `${focal.x * 100}%`, top: `${focal.y * 100}%` }}
                    data-testid="cover-focal-marker"
                  />
                ) : null}
              </div>
            ) : null}
          </div>
          {props.isVideo && duration !== null && duration > 0 ? (
            <LoopBar duration={duration} start={loopStart} length={length} onStart={seek} />
          ) : null}
        </div>
        <div
          role="separator"
          aria-orientation="vertical"
          aria-label="Resize the controls"
          className="w-1.5 shrink-0 cursor-col-resize bg-nobra-border hover:bg-nobra-primary"
          onPointerDown={(event) => event.currentTarget.setPointerCapture(event.pointerId)}
          onPointerMove={resizePanel}
        />
        <aside
          className="flex shrink-0 flex-col gap-5 overflow-y-auto p-5"
          style={{ width: panelWidth }}
        >
          <section>
            <h2 className="mb-2 text-[12px] font-semibold text-nobra-gray-300">Template</h2>
            <div className="grid grid-cols-2 gap-2">
              {COVER_TEMPLATES.map(([id, label]) => (
                <button
                  key={id}
                  type="button"
                  disabled={templateBusy}
                  aria-pressed={template === id}
                  onClick={() => void chooseTemplate(id)}
                  className={joinClassNames(
                    "rounded-[10px] border px-3 py-2 text-[12px] font-medium disabled:opacity-60",
                    template === id
                      ? "border-nobra-primary bg-nobra-primary-soft text-nobra-primary"
                      : "border-nobra-border text-nobra-gray-300 hover:text-nobra-fg",
                  )}
                >
                  {label}
                </button>
              ))}
            </div>
          </section>
          <section className="flex flex-col gap-3">
            <h2 className="text-[12px] font-semibold text-nobra-gray-300">Preview</h2>
            <CoverLayoutPreview look={look} orientation="landscape" media={previewMedia} />
            <div className="mx-auto w-1/2">
              <CoverLayoutPreview look={look} orientation="portrait" media={previewMedia} />
            </div>
          </section>
        </aside>
      </div>
    </div>
  );
}

function VideoStage({
  source,
  videoRef,
  duration,
  error,
  onMetadata,
  onDuration,
  onError,
}: {
  source: string | undefined;
  videoRef: React.RefObject<HTMLVideoElement | null>;
  duration: number | null;
  error: string | null;
  onMetadata: (duration: number) => void;
  onDuration: (duration: number) => void;
  onError: (text: string) => void;
}) {
  if (!source) {
    return (
      <p className="max-w-[360px] text-center text-[13px] text-nobra-gray-300">
        This video is still processing on Stream — try again in a minute.
      </p>
    );
  }
  return (
    <div className="relative flex max-h-full w-full items-center justify-center">
      <video
        ref={videoRef}
        src={source}
        controls
        playsInline
        className="max-h-[calc(100vh-240px)] max-w-full rounded-[8px]"
        onLoadedMetadata={(event) => onMetadata(event.currentTarget.duration)}
        onDurationChange={(event) => onDuration(event.currentTarget.duration)}
        onError={(event) => onError(videoErrorText(event.currentTarget.error?.code))}
        data-testid="cover-video"
      />
      {duration === null && !error ? <Spinner className="absolute h-6 w-6" /> : null}
      {error ? (
        <p className="absolute bottom-3 rounded bg-black/60 px-3 py-1 text-[12px] text-white">
          {error}
        </p>
      ) : null}
    </div>
  );
}

function LoopBar({
  duration,
  start,
  length,
  onStart,
}: {
  duration: number;
  start: number;
  length: number;
  onStart: (seconds: number) => void;
}) {
  const grabOffset = useRef(0);
  const timeAt = (event: PointerEvent<HTMLDivElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    return clamp01((event.clientX - box.left) / box.width) * duration;
  };
  return (
    <div className="flex flex-col gap-1.5">
      <div className="flex justify-between text-[12px] text-nobra-gray-400">
        <span>Loop window</span>
        <span data-testid="cover-loop-label">
          {clockLabel(start)}–{clockLabel(start + length)}
        </span>
      </div>
      <div
        className="relative h-8 cursor-pointer touch-none rounded-[6px] bg-nobra-surface-3"
        data-testid="cover-loop-bar"
        onPointerDown={(event) => {
          event.currentTarget.setPointerCapture(event.pointerId);
          const grabbed = grabLoop(timeAt(event), start, duration);
          grabOffset.current = grabbed.offset;
          onStart(grabbed.start);
        }}
        onPointerMove={(event) => {
          if (event.buttons !== 1) return;
          onStart(clampLoopStart(timeAt(event) - grabOffset.current, duration));
        }}
      >
        <span
          className="absolute inset-y-0 rounded-[6px] border-2 border-nobra-primary bg-nobra-primary-soft"
          style={{
            left: `${(start / duration) * 100}%`,
            width: `${(Math.min(length, duration) / duration) * 100}%`,
          }}
        />
      </div>
    </div>
  );
}
