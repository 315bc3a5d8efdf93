// Picking photos or videos for the studio page from the studio's delivered galleries.
import { useEffect, useMemo, useState } from "react";
import { getSelection, type Selection } from "../../lib";
import { DialogOverlay, PanelRow, SearchPickerPanel, errorText } from "../../ui";
import {
  deliveredGalleryEvents,
  matchingGalleries,
  portfolioCandidates,
  toggledChoice,
  type DeliveredGallery,
  type PickerGalleryGroup,
  type PortfolioCandidate,
} from "../lib/gallery_candidates";
import { PORTFOLIO_LIMIT } from "../lib/portfolio_items";

export interface PortfolioGalleryPickerProps {
  open: boolean;
  onClose: () => void;
  groups: readonly PickerGalleryGroup[];
  keysOnPage: ReadonlySet<string>;
  freeSlots: number;
  onConfirm: (chosen: PortfolioCandidate[]) => void;
}

export function PortfolioGalleryPicker(props: PortfolioGalleryPickerProps) {
  if (!props.open) return null;
  return <PickerPanel {...props} />;
}

function PickerPanel({
  onClose,
  groups,
  keysOnPage,
  freeSlots,
  onConfirm,
}: PortfolioGalleryPickerProps) {
  const [search, setSearch] = useState("");
  const [gallery, setGallery] = useState<DeliveredGallery | null>(null);
  const galleries = useMemo(() => deliveredGalleryEvents(groups), [groups]);
  const shown = matchingGalleries(galleries, search);
  return (
    <DialogOverlay
      onClose={onClose}
      labelledBy="portfolio-picker-title"
      panelClassName="flex w-full max-w-[720px] max-h-[640px] flex-col rounded-card bg-nobra-surface p-5"
    >
      {gallery ? (
        <GalleryContent
          gallery={gallery}
          keysOnPage={keysOnPage}
          freeSlots={freeSlots}
          onBack={() => setGallery(null)}
          onCancel={onClose}
          onConfirm={(chosen) => {
            onConfirm(chosen);
            onClose();
          }}
        />
      ) : (
        <>
          <h2 id="portfolio-picker-title" className="text-[16px] font-semibold">
            Choose from gallery
          </h2>
          <p className="text-[12px] text-nobra-fg-muted">Delivered and edited galleries only</p>
          <div className="mt-3 flex min-h-0 flex-1 flex-col">
            <SearchPickerPanel
              search={{ value: search, onChange: setSearch, placeholder: "Search galleries…" }}
              empty={
                galleries.length === 0
                  ? "No delivered galleries yet — deliver photos to a gallery first."
                  : "No galleries match your search."
              }
              rowCount={shown.length}
              listLabel="Galleries"
              listClassName="flex-1 overflow-auto"
            >
              {shown.map((g) => (
                <PanelRow
                  key={g.eventId}
                  primary={g.eventTitle}
                  secondary={`${g.bookingName}${g.photoCount > 0 ? ` · ${g.photoCount}` : ""}`}
                  onSelect={() => setGallery(g)}
                />
              ))}
            </SearchPickerPanel>
          </div>
        </>
      )}
    </DialogOverlay>
  );
}

function GalleryContent(props: {
  gallery: DeliveredGallery;
  keysOnPage: ReadonlySet<string>;
  freeSlots: number;
  onBack: () => void;
  onCancel: () => void;
  onConfirm: (chosen: PortfolioCandidate[]) => void;
}) {
  const { gallery, freeSlots } = props;
  const [loaded, setLoaded] = useState<{ id: string; selection: Selection } | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [chosen, setChosen] = useState<string[]>([]);
  useEffect(() => {
    let live = true;
    getSelection(gallery.eventId).then(
      (selection) => live && setLoaded({ id: gallery.eventId, selection }),
      (failure) => live && setError(errorText(failure, "Failed to load gallery")),
    );
    return () => {
      live = false;
    };
  }, [gallery.eventId]);
  const candidates = useMemo(() => (loaded ? portfolioCandidates(loaded.selection) : []), [loaded]);
  return (
    <>
      <div className="flex items-center gap-3">
        <button type="button" aria-label="Back to galleries" onClick={props.onBack}>
          ←
        </button>
        <div>
          <h2 id="portfolio-picker-title" className="text-[16px] font-semibold">
            {gallery.eventTitle}
          </h2>
          <p className="text-[12px] text-nobra-fg-muted">{gallery.bookingName}</p>
        </div>
      </div>
      <div className="mt-3 grid flex-1 grid-cols-5 gap-2 overflow-auto">
        {error ? (
          <p className="col-span-5 py-8 text-center text-[13px] text-nobra-danger">{error}</p>
        ) : !loaded ? (
          Array.from({ length: 10 }, (_, i) => (
            <div key={i} className="aspect-square animate-pulse rounded bg-nobra-hover" />
          ))
        ) : candidates.length === 0 ? (
          <p className="col-span-5 py-8 text-center text-[13px] text-nobra-fg-muted">
            No photos or videos in this gallery.
          </p>
        ) : (
          candidates.map((c) => {
            const onPage = props.keysOnPage.has(c.key);
            const picked = chosen.includes(c.key);
            return (
              <button
                key={c.key}
                type="button"
                disabled={onPage}
                aria-pressed={picked}
                onClick={() => setChosen((now) => toggledChoice(now, c.key, freeSlots))}
                className={`relative aspect-square overflow-hidden rounded ${onPage ? "opacity-40" : ""} ${picked ? "ring-2 ring-nobra-primary" : ""}`}
              >
                <img src={c.thumbnailUrl} alt={c.fileName} className="h-full w-full object-cover" />
                {onPage && (
                  <span className="absolute inset-x-0 bottom-0 bg-black/60 text-[11px] text-white">
                    In portfolio
                  </span>
                )}
              </button>
            );
          })
        )}
      </div>
      <div className="mt-3 flex items-center gap-3 text-[13px]">
        <span className="flex-1 text-nobra-fg-muted">
          {chosen.length} selected
          {freeSlots < PORTFOLIO_LIMIT
            ? ` · ${freeSlots} slot${freeSlots === 1 ? "" : "s"} left`
            : ""}
        </span>
        <button type="button" onClick={props.onCancel}>
          Cancel
        </button>
        <button
          type="button"
          disabled={chosen.length === 0}
          className="rounded-button bg-nobra-primary px-3 py-1.5 text-white disabled:opacity-50"
          onClick={() => props.onConfirm(candidates.filter((c) => chosen.includes(c.key)))}
        >
          Add {chosen.length} to portfolio
        </button>
      </div>
    </>
  );
}
