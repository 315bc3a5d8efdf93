// The wizard's last step: review the recommended, editable and hidden photos and generate.
import { useEffect, useRef, useState } from "react";
import type { AlbumPhoto } from "../../lib";
import { MAX_ALBUM_PHOTOS, albumPhotoThumbUrl } from "../../albums";
import { Button, ChevronLeftIcon, ConfettiBurst, Spinner, joinClassNames } from "../../ui";
import type { AlbumCreateFlow } from "../hooks/use_album_create_flow";
import {
  hiddenReasonLabel,
  mainButtonLabel,
  momentsBanner,
  photoIdOf,
  pickerFooterMessage,
  qualityWarningLabel,
  type PickerView,
} from "../lib";
import { PhotoPreview } from "./photo_preview";

export interface AlbumPhotoPickerProps {
  flow: AlbumCreateFlow;
  onEditSetup: () => void;
}

export function AlbumPhotoPicker({ flow, onEditSetup }: AlbumPhotoPickerProps) {
  const [confetti, setConfetti] = useState<{ x: number; y: number } | null>(null);
  const status = flow.albumAnalysisStatus;
  const selectedCount = flow.selected.size;
  const starting = flow.starting;
  const opening = flow.openingHistoryId !== null;
  const busy = flow.generating || starting || opening || flow.blockAlbumGenerate;
  const disabled = busy || selectedCount === 0 || flow.overPhotoLimit || flow.albumActionBusy;
  const label = mainButtonLabel({
    generating: flow.generating,
    blocked: flow.blockAlbumGenerate,
    starting,
    opening,
    reusing: flow.reusing,
    selectedNeedAnalysis: flow.selectedPhotosNeedAnalysis,
  });
  const footer = pickerFooterMessage({
    selected: selectedCount,
    blocked: flow.blockAlbumGenerate,
    analysisStatus: status,
    reusing: flow.reusing,
    selectedNeedAnalysis: flow.selectedPhotosNeedAnalysis,
  });
  const hiddenCount = flow.hiddenPhotos.length;
  const summary =
    flow.pickerView === "recommended" && flow.autoSelectSummary
      ? flow.autoSelectSummary
      : flow.cullSummaryLine;

  const generate = (button: HTMLElement) => {
    if (!flow.reusing) {
      const box = button.getBoundingClientRect();
      setConfetti({ x: box.left + box.width / 2, y: box.top + box.height / 2 });
    }
    flow.handleOpenEditor();
  };
  const setView = (view: PickerView) => {
    if (view === "recommended" && selectedCount === 0) return;
    flow.setPickerView(view);
  };

  return (
    <div className="flex min-h-full flex-col gap-4 px-8 py-6" data-testid="album-picker">
      <header className="flex items-start gap-3">
        <Button variant="ghost" size="sm" onClick={flow.handleBack} aria-label="Back to albums">
          <ChevronLeftIcon />
        </Button>
        <div className="mr-auto flex flex-col gap-0.5">
          <h1 className="text-[22px] font-semibold tracking-tight">Select photos</h1>
          <p className="text-[13px] text-nobra-gray-400">{flow.pickerMetaLine}</p>
        </div>
        <Button variant="secondary" size="sm" onClick={onEditSetup}>
          Edit album setup
        </Button>
      </header>

      {status && status.total > 0 && !status.complete ? (
        <div className="flex flex-col gap-2 rounded-xl bg-nobra-overlay p-4 ring-1 ring-nobra-border">
          <div className="flex items-center justify-between text-[13px] font-semibold">
            <span>Setting up your photo album</span>
            <span className="tabular-nums">
              {Math.min(100, Math.round(status.progress_ratio * 100))}%
            </span>
          </div>
          <div className="h-1.5 overflow-hidden rounded-full bg-nobra-border">
            <div
              className="h-full bg-nobra-primary"
              style={{ width: `${Math.min(100, Math.round(status.progress_ratio * 100))}%` }}
            />
          </div>
          <p className="text-[12px] text-nobra-gray-400">
            Scoring {status.ready} of {status.total} delivery photos for layout, culling, and
            recommendations.
          </p>
        </div>
      ) : null}

      {flow.momentsSeed ? (
        <div
          className="rounded-xl bg-nobra-primary-soft px-4 py-2.5 text-[13px] font-medium text-nobra-primary"
          data-testid="album-picks-banner"
        >
          {momentsBanner(flow.momentsSeed)}
        </div>
      ) : null}

      <div className="flex flex-wrap items-center gap-3">
        <div role="tablist" className="flex items-center gap-1" data-tour="album-picker-tabs">
          {(
            [
              ["recommended", "Recommended"],
              ["edit", "Edit selection"],
              ["hidden", hiddenCount > 0 ? `Hidden (${hiddenCount})` : "Hidden"],
            ] as [PickerView, string][]
          ).map(([view, text]) => (
            <button
              key={view}
              type="button"
              role="tab"
              aria-selected={flow.pickerView === view}
              onClick={() => setView(view)}
              className={joinClassNames(
                "inline-flex h-7 items-center rounded-button px-3 text-[12px] font-medium whitespace-nowrap",
                flow.pickerView === view
                  ? "bg-nobra-fg text-nobra-bg"
                  : "text-nobra-gray-400 ring-1 ring-nobra-border hover:text-nobra-fg",
              )}
            >
              {text}
            </button>
          ))}
        </div>
        <div className="ml-auto flex items-center gap-2" data-tour="album-picker-count">
          <div className="h-1.5 w-32 overflow-hidden rounded-full bg-nobra-overlay">
            <div
              className={joinClassNames(
                "h-full",
                flow.overPhotoLimit ? "bg-nobra-pink" : "bg-nobra-primary",
              )}
              style={{ width: `${flow.selectionProgress}%` }}
            />
          </div>
          <span className="text-[12px] font-semibold tabular-nums" data-testid="album-picker-count">
            {selectedCount}/{flow.photoLimit}
          </span>
        </div>
      </div>

      <div className="flex flex-wrap items-center gap-2 text-[12px] text-nobra-gray-400">
        {summary ? <span className="mr-auto">{summary}</span> : <span className="mr-auto" />}
        {flow.pickerView === "hidden" ? (
          <>
            <Button
              size="sm"
              variant="secondary"
              disabled={hiddenCount === 0}
              onClick={() => flow.addPhotos(flow.hiddenPhotos.map(photoIdOf))}
            >
              Add all hidden
            </Button>
            <Button
              size="sm"
              variant="secondary"
              disabled={flow.cullSummary.duplicate_clusters === 0}
              onClick={() =>
                flow.addPhotos(
                  flow.hiddenPhotos.filter((p) => p.duplicate_cluster_best === true).map(photoIdOf),
                )
              }
            >
              Best of each group
            </Button>
          </>
        ) : null}
        {flow.pickerView === "edit" ? (
          <>
            <Button
              size="sm"
              variant="secondary"
              disabled={flow.autoSelectLoading}
              onClick={() => {
                flow.loadAutoSelect(true);
              }}
            >
              Reset
            </Button>
            <Button
              size="sm"
              variant="secondary"
              onClick={() => {
                flow.setSelected(
                  new Set(flow.editModePhotos.slice(0, MAX_ALBUM_PHOTOS).map(photoIdOf)),
                );
                flow.setSelectionSource("manual");
              }}
            >
              All ({flow.editModePhotos.length})
            </Button>
            <Button
              size="sm"
              variant="secondary"
              onClick={() => {
                flow.setSelected(new Set());
                flow.setSelectionSource("manual");
              }}
            >
              Clear
            </Button>
          </>
        ) : null}
      </div>

      <PickerGrid flow={flow} />

      <footer className="sticky bottom-0 -mx-8 mt-auto flex items-center gap-3 border-t border-nobra-border bg-nobra-bg px-8 py-3">
        <p className="mr-auto text-[12px] text-nobra-gray-400" data-testid="album-picker-footer">
          {footer}
        </p>
        {!flow.reusing ? (
          <Button
            variant="ghost"
            size="sm"
            data-tour="album-picker-scratch"
            disabled={disabled}
            title="Opens an empty album that you lay out yourself by dragging photos in"
            onClick={flow.handleStartFromScratch}
          >
            Or start from scratch — lay it out yourself
          </Button>
        ) : null}
        <Button
          data-tour="album-picker-generate"
          disabled={disabled}
          loading={busy}
          loadingText={label}
          onClick={(event) => generate(event.currentTarget)}
        >
          {label}
        </Button>
      </footer>

      {confetti ? (
        <ConfettiBurst originX={confetti.x} originY={confetti.y} onDone={() => setConfetti(null)} />
      ) : null}
      {flow.previewPhoto ? (
        <PhotoPreview
          photo={flow.previewPhoto}
          onClose={() => flow.setPreviewId(null)}
          onStep={(delta) => {
            const next = flow.gridPhotos[flow.previewIndex + delta];
            if (next) flow.setPreviewId(photoIdOf(next));
          }}
        />
      ) : null}
      {opening ? (
        <Overlay>
          <Spinner />
          <p className="text-[15px] font-semibold">Opening album…</p>
          <p className="text-[13px] text-nobra-gray-400">
            Loading your saved layout and starting the editor.
          </p>
        </Overlay>
      ) : null}
      {flow.generating ? <GeneratingOverlay flow={flow} onEditSetup={onEditSetup} /> : null}
    </div>
  );
}

function Overlay({ children }: { children: React.ReactNode }) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-nobra-bg/80 backdrop-blur-sm">
      <div
        role="status"
        className="flex max-w-[420px] flex-col items-center gap-3 rounded-2xl bg-nobra-bg p-6 text-center shadow-2xl ring-1 ring-nobra-border"
      >
        {children}
      </div>
    </div>
  );
}

function GeneratingOverlay({ flow, onEditSetup }: AlbumPhotoPickerProps) {
  return (
    <Overlay>
      {flow.generateWarnings.length > 0 ? (
        <div className="flex flex-col gap-2 rounded-xl bg-nobra-yellow-soft p-3 text-left">
          <p className="text-[13px] font-semibold">Portrait photos on a panoramic album</p>
          <p className="text-[12px]">
            Most of your selected photos are portrait-oriented. This panoramic album format works
            best with landscape photos — you may want to adjust your selection or try a different
            album size.
          </p>
          <Button
            size="sm"
            variant="secondary"
            onClick={() => {
              flow.handleCancelGenerate();
              onEditSetup();
            }}
          >
            Change album size
          </Button>
        </div>
      ) : null}
      <Spinner />
      <p className="text-[15px] font-semibold" data-testid="album-generate-status">
        {flow.generateStatus || "Creating your album…"}
      </p>
      <p className="text-[13px] text-nobra-gray-400">
        {flow.generateSubtext ||
          "Analyzing photos and generating layout. This may take a few minutes."}
      </p>
      <Button variant="secondary" size="sm" onClick={flow.handleCancelGenerate}>
        Cancel
      </Button>
    </Overlay>
  );
}

function PickerGrid({ flow }: { flow: AlbumCreateFlow }) {
  const photos = flow.gridPhotos;
  if (flow.loadingPhotos && flow.photos.length === 0) {
    return (
      <GridNote title="Loading photos…" text="Fetching edited photos from this booking." spinner />
    );
  }
  if (
    photos.length === 0 &&
    flow.selected.size === 0 &&
    (flow.autoSelectLoading || flow.analysisInProgress) &&
    flow.pickerView === "recommended"
  ) {
    return (
      <GridNote title="Analyzing photos…" text="Scoring your delivery for album layout." spinner />
    );
  }
  if (photos.length === 0) {
    if (flow.photos.length === 0) {
      return (
        <GridNote
          title="No edited photos yet"
          text="Deliver edited photos to this booking in Gallery first, or choose a different booking."
          action={{ label: "Change booking", onClick: flow.handleBack }}
        />
      );
    }
    if (flow.pickerView === "hidden") {
      return (
        <GridNote
          title="Nothing hidden"
          text="Every analyzed photo passed album scoring. Switch to Edit selection to fine-tune picks."
        />
      );
    }
    return (
      <GridNote
        title="No album-worthy photos"
        text="None of the edited photos passed album scoring. Try another booking or adjust your delivery."
        action={{ label: "Change booking", onClick: flow.handleBack }}
      />
    );
  }
  return (
    <div
      className="grid gap-2"
      style={{ gridTemplateColumns: "repeat(auto-fill, minmax(110px, 1fr))" }}
      data-tour="album-picker-grid"
      data-testid="album-picker-grid"
    >
      {photos.map((photo) => (
        <PickerTile key={photoIdOf(photo)} photo={photo} flow={flow} />
      ))}
    </div>
  );
}

/**
 * True once the element came near the screen. A booking has hundreds of photos: loading every
 * thumbnail at once would hold up the service calls the picker waits on.
 */
function useSeen<T extends Element>() {
  const ref = useRef<T>(null);
  const [seen, setSeen] = useState(false);
  useEffect(() => {
    const element = ref.current;
    if (seen || !element) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setSeen(true);
      },
      { rootMargin: "300px" },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [seen]);
  return [ref, seen] as const;
}

function PickerTile({ photo, flow }: { photo: AlbumPhoto; flow: AlbumCreateFlow }) {
  const [ref, seen] = useSeen<HTMLDivElement>();
  const id = photoIdOf(photo);
  const selected = flow.selected.has(id);
  const editable = flow.pickerView !== "recommended";
  const clusterSize = Number(photo.duplicate_cluster_size ?? 0);
  const warnings = Array.isArray(photo.quality_warnings)
    ? (photo.quality_warnings as unknown[]).map(String).slice(0, 2)
    : [];
  const name = String(photo.file_name ?? "photo");
  return (
    <div
      ref={ref}
      className={joinClassNames(
        "group relative aspect-square overflow-hidden rounded-lg bg-nobra-overlay ring-1",
        selected ? "ring-2 ring-nobra-primary" : "ring-nobra-border",
      )}
      data-testid="album-picker-tile"
      data-selected={selected}
    >
      <button
        type="button"
        aria-label={`Preview ${name}`}
        onClick={() => flow.setPreviewId(id)}
        className="block h-full w-full"
      >
        {seen ? (
          <img src={albumPhotoThumbUrl(photo)} alt="" className="h-full w-full object-cover" />
        ) : null}
      </button>
      <button
        type="button"
        aria-label={selected ? "Selected" : "Not selected"}
        aria-pressed={selected}
        disabled={!editable}
        onClick={() => flow.togglePhoto(id)}
        className={joinClassNames(
          "absolute top-1.5 right-1.5 flex h-6 w-6 items-center justify-center rounded-full text-[12px] font-bold ring-2 ring-white/90 disabled:cursor-default",
          selected ? "bg-nobra-primary text-white" : "bg-black/30 text-transparent",
        )}
      >
        ✓
      </button>
      <div className="pointer-events-none absolute bottom-1 left-1 flex flex-wrap gap-1 text-[10px] font-semibold">
        {flow.pickerView === "hidden" ? (
          <Badge>{hiddenReasonLabel(photo.cull_reason)}</Badge>
        ) : (
          warnings.map((w) => <Badge key={w}>{qualityWarningLabel(w)}</Badge>)
        )}
        {clusterSize > 1 ? (
          <Badge>
            ×{clusterSize}
            {photo.duplicate_cluster_best === true ? " best" : ""}
          </Badge>
        ) : null}
        {photo.client_selected === true ? <Badge>♥</Badge> : null}
        {photo.couple_present === true ? <Badge>★</Badge> : null}
      </div>
    </div>
  );
}

const Badge = ({ children }: { children: React.ReactNode }) => (
  <span className="rounded bg-black/60 px-1 py-0.5 text-white">{children}</span>
);

function GridNote(props: {
  title: string;
  text: string;
  spinner?: boolean;
  action?: { label: string; onClick: () => void };
}) {
  return (
    <div className="flex flex-1 flex-col items-center justify-center gap-2 py-16 text-center">
      {props.spinner ? <Spinner /> : null}
      <p className="text-[15px] font-semibold">{props.title}</p>
      <p className="max-w-[420px] text-[13px] text-nobra-gray-400">{props.text}</p>
      {props.action ? (
        <Button size="sm" variant="secondary" onClick={props.action.onClick}>
          {props.action.label}
        </Button>
      ) : null}
    </div>
  );
}
