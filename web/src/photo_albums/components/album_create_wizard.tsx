// The four-step album setup: booking, collections, size and pages, then the photo picker.
import { useEffect, useMemo, useState, type ReactNode } from "react";
import { getMoments, listBookingEvents, type BookingEvent } from "../../lib";
import { Button, Chip, SegmentedFilter, Spinner, joinClassNames } from "../../ui";
import type { AlbumCreateFlow } from "../hooks/use_album_create_flow";
import {
  ALBUM_SIZE_OPTIONS,
  ALBUM_WIZARD_STEPS,
  MAX_PAGES,
  MIN_PAGES,
  clampCustomSide,
  collectionPhotoTotal,
  pagesShortFor,
  parsePhotoCount,
  photoCountHint,
  setupDimensions,
  setupSizeLabel,
  suggestedPhotoCount,
  typedCustomSide,
  type WizardBooking,
} from "../lib";
import { photoCapacityForPages } from "../../albums";
import { AlbumPhotoPicker } from "./album_photo_picker";
import { AlbumSizePreview } from "./album_size_preview";
import { BookingPicker } from "./booking_picker";
import {
  BookingStepIllustration,
  CollectionsStepIllustration,
  SelectPhotosIllustration,
  SizeStepIllustration,
} from "./illustrations";
import { RangeSlider } from "./range_slider";

const STEP_ILLUSTRATIONS = [
  <BookingStepIllustration key="1" />,
  <CollectionsStepIllustration key="2" />,
  <SizeStepIllustration key="3" />,
  <SelectPhotosIllustration key="4" />,
];
const COLLECTION_SEARCH_FROM = 7;

type Scope = "all" | "specific";

export interface AlbumCreateWizardProps {
  flow: AlbumCreateFlow;
  bookings: readonly WizardBooking[];
  bookingsLoading: boolean;
}

export function AlbumCreateWizard({ flow, bookings, bookingsLoading }: AlbumCreateWizardProps) {
  // The flow's values are taken once, when the wizard opens.
  const [step, setStep] = useState(flow.albumId ? 4 : 1);
  const [bookingId, setBookingId] = useState<string | null>(flow.bookingId);
  const [eventIds, setEventIds] = useState<string[]>(flow.sourceEventIds);
  const locked = flow.lockedSourceEventId;
  const [scope, setScope] = useState<Scope>(
    locked || flow.sourceEventIds.length > 0 ? "specific" : "all",
  );
  const [collections, setCollections] = useState<BookingEvent[] | null>(null);
  const [collectionQuery, setCollectionQuery] = useState("");
  const [preset, setPreset] = useState(flow.preset);
  const [customW, setCustomW] = useState(flow.customWidthIn);
  const [customH, setCustomH] = useState(flow.customHeightIn);
  const [maxPages, setMaxPages] = useState(flow.maxPages);
  const [countText, setCountText] = useState(flow.photoCount ? String(flow.photoCount) : "");
  const [countTyped, setCountTyped] = useState(flow.photoCount !== null);
  const [clientPicks, setClientPicks] = useState<number | null>(null);

  useEffect(() => {
    setCollections(null);
    setClientPicks(null);
    if (!bookingId) return;
    let live = true;
    listBookingEvents(bookingId)
      .then((list) => live && setCollections(list))
      .catch(() => live && setCollections([]));
    getMoments(bookingId)
      .then((m) => {
        if (live && m?.status === "submitted" && m.photo_ids.length > 0) {
          setClientPicks(m.photo_ids.length);
        }
      })
      .catch(() => {});
    return () => {
      live = false;
    };
  }, [bookingId]);

  const chosenIds = useMemo(
    () => (scope === "all" ? (collections ?? []).map((c) => c._id) : eventIds),
    [scope, collections, eventIds],
  );
  const collectionTotal = useMemo(() => {
    if (!collections) return null;
    const chosen = collections.filter((c) => chosenIds.includes(c._id));
    return collectionPhotoTotal(chosen.map((c) => c.album_photo_count));
  }, [collections, chosenIds]);
  const suggestion = suggestedPhotoCount({
    seedCount: flow.momentsSeed?.count ?? null,
    clientPicks,
    collectionTotal,
    maxPages,
  });
  const shownCount = countTyped ? countText : suggestion ? String(suggestion) : "";
  const countInput = parsePhotoCount(shownCount);
  const countFits = pagesShortFor(countInput.value, maxPages) === null;

  const canContinue =
    (step === 1 && bookingId !== null) ||
    (step === 2 && chosenIds.length > 0) ||
    (step === 3 && !countInput.invalid && countFits && !flow.creatingAlbum);

  const sizeSetup = { preset, customWidthIn: customW, customHeightIn: customH };
  const { width, height } = setupDimensions(sizeSetup);

  const chooseBooking = (id: string) => {
    if (id === bookingId) return;
    setBookingId(id);
    setEventIds(locked ? [locked] : []);
    setCollectionQuery("");
  };

  const onContinue = async () => {
    if (!canContinue) return;
    if (step < 3) {
      setStep(step + 1);
      return;
    }
    const photoCount = countInput.invalid ? null : countInput.value;
    const sameAlbum =
      flow.albumId &&
      flow.bookingId === bookingId &&
      flow.sourceEventIds.length === chosenIds.length &&
      chosenIds.every((id) => flow.sourceEventIds.includes(id));
    if (sameAlbum) {
      flow.setPhotoCount(photoCount);
      setStep(4);
      return;
    }
    const made = await flow.handleCreateContinue({
      bookingId: bookingId!,
      sourceEventIds: chosenIds,
      preset,
      customWidthIn: width,
      customHeightIn: height,
      maxPages,
      photoCount,
      storyRecipe: flow.storyRecipe,
      openingSpreads: flow.openingSpreads,
    });
    if (made) setStep(4);
  };

  if (step === 4 && flow.albumId) {
    return <AlbumPhotoPicker flow={flow} onEditSetup={() => setStep(1)} />;
  }

  const title = ALBUM_WIZARD_STEPS[step - 1].title;
  return (
    <div className="flex min-h-full flex-col px-8 py-6" data-testid="album-wizard">
      <div className="mx-auto flex w-full max-w-[640px] flex-1 flex-col gap-6">
        <header className="flex flex-col gap-3">
          <div
            className="h-1 overflow-hidden rounded-full bg-nobra-overlay"
            role="progressbar"
            aria-valuenow={step}
            aria-valuemin={1}
            aria-valuemax={4}
          >
            <div
              className="h-full bg-nobra-primary transition-all"
              style={{ width: `${(step / 4) * 100}%` }}
            />
          </div>
          <div className="flex items-center gap-3">
            <div className="flex h-14 w-14 shrink-0 items-center justify-center rounded-2xl bg-nobra-primary/10">
              {STEP_ILLUSTRATIONS[step - 1]}
            </div>
            <div className="flex flex-col gap-1">
              <span className="w-fit rounded-full bg-nobra-overlay px-2 py-0.5 text-[11px] font-semibold text-nobra-gray-400">
                Step {step} of 4
              </span>
              <span className="text-[12px] text-nobra-gray-400">
                Step {step} of 4 · {title}
              </span>
            </div>
          </div>
        </header>

        {step === 1 ? (
          <StepBody
            heading="Choose a booking or collection"
            lead="Pick the booking this photobook is for, or a collection that has no booking — we'll pull its photos next."
          >
            <BookingPicker
              bookings={bookings}
              loading={bookingsLoading}
              value={bookingId}
              onChange={chooseBooking}
            />
          </StepBody>
        ) : null}

        {step === 2 ? (
          <StepBody
            heading="Which collections?"
            lead="Include every collection from this booking, or choose specific ones to draw photos from."
          >
            <CollectionsChoice
              collections={collections}
              scope={scope}
              onScope={setScope}
              locked={locked}
              chosen={eventIds}
              onChosen={setEventIds}
              query={collectionQuery}
              onQuery={setCollectionQuery}
            />
          </StepBody>
        ) : null}

        {step === 3 ? (
          <StepBody
            heading="Size & pages"
            lead="Pick a print size and a maximum page count — you can fine-tune the layout later."
          >
            <div className="flex flex-col gap-5">
              <div className="flex flex-col gap-3" data-tour="album-wizard-size">
                <AlbumSizePreview width={width} height={height} label={setupSizeLabel(sizeSetup)} />
                <span className="text-[12px] font-medium text-nobra-gray-400">Album size</span>
                <div className="flex flex-wrap gap-2">
                  {ALBUM_SIZE_OPTIONS.map((option) => (
                    <Chip
                      key={option.id}
                      selected={preset === option.id}
                      onClick={() => setPreset(option.id)}
                    >
                      {option.label}
                    </Chip>
                  ))}
                </div>
                {preset === "custom" ? (
                  <div className="flex flex-col gap-2">
                    <div className="flex gap-3">
                      <SideField label="Width (in)" value={customW} onChange={setCustomW} />
                      <SideField label="Height (in)" value={customH} onChange={setCustomH} />
                    </div>
                    <p className="text-[12px] text-nobra-gray-400">
                      Sizes are width×height (e.g. 8×12″ → 8″ wide, 12″ tall). Each side up to 30″.
                    </p>
                  </div>
                ) : null}
              </div>
              <div className="flex flex-col gap-2" data-tour="album-wizard-pages">
                <div className="flex items-center justify-between text-[12px] font-medium text-nobra-gray-400">
                  <label htmlFor="album-max-pages">Max pages</label>
                  <span className="text-[13px] font-semibold text-nobra-fg tabular-nums">
                    {maxPages}
                  </span>
                </div>
                <RangeSlider
                  id="album-max-pages"
                  min={MIN_PAGES}
                  max={MAX_PAGES}
                  value={maxPages}
                  onChange={(e) => setMaxPages(Number(e.target.value))}
                />
                <p className="text-[12px] text-nobra-gray-400">
                  {countInput.value !== null
                    ? `Every photo you choose goes in. ${maxPages} pages hold up to ${photoCapacityForPages(maxPages)} (20 a spread).`
                    : `Up to ${Math.min(200, photoCapacityForPages(maxPages))} photos are scored for layout; the album itself stays within ${maxPages} pages.`}
                </p>
              </div>
              <div className="flex flex-col gap-1.5" data-tour="album-wizard-photo-count">
                <div className="flex items-center justify-between text-[12px] font-medium text-nobra-gray-400">
                  <label htmlFor="album-photo-count">Photos in album</label>
                  {collectionTotal !== null ? (
                    <span>
                      {collectionTotal} in {chosenIds.length === 1 ? "collection" : "collections"}
                    </span>
                  ) : null}
                </div>
                <input
                  id="album-photo-count"
                  inputMode="numeric"
                  value={shownCount}
                  placeholder="Let AI choose"
                  onChange={(e) => {
                    setCountTyped(true);
                    setCountText(e.target.value);
                  }}
                  className={joinClassNames(
                    "h-10 rounded-[10px] bg-nobra-overlay px-3 text-[13px] ring-1 outline-none focus:ring-nobra-primary",
                    countInput.invalid || !countFits ? "ring-nobra-pink" : "ring-nobra-border",
                  )}
                />
                <p
                  className={joinClassNames(
                    "text-[12px]",
                    countInput.invalid || !countFits ? "text-nobra-pink" : "text-nobra-gray-400",
                  )}
                  data-testid="album-photo-count-hint"
                >
                  {photoCountHint({ input: countInput, maxPages, collectionTotal, clientPicks })}
                </p>
              </div>
            </div>
          </StepBody>
        ) : null}

        <footer className="mt-auto flex items-center justify-between border-t border-nobra-border pt-4">
          <Button
            variant="ghost"
            onClick={() => (step === 1 ? flow.handleBack() : setStep(step - 1))}
          >
            Back
          </Button>
          <Button
            data-tour="album-wizard-continue"
            disabled={!canContinue}
            onClick={() => void onContinue()}
          >
            {step === 3 && flow.creatingAlbum ? "Setting up…" : "Continue"}
          </Button>
        </footer>
      </div>
    </div>
  );
}

function StepBody({
  heading,
  lead,
  children,
}: {
  heading: string;
  lead: string;
  children: ReactNode;
}) {
  return (
    <section className="flex flex-col gap-5">
      <div className="flex flex-col gap-1.5">
        <h1 className="text-[22px] font-semibold tracking-tight">{heading}</h1>
        <p className="text-[13px] text-nobra-gray-400">{lead}</p>
      </div>
      {children}
    </section>
  );
}

function SideField(props: { label: string; value: number; onChange: (v: number) => void }) {
  const [text, setText] = useState(String(props.value));
  return (
    <label className="flex flex-1 flex-col gap-1 text-[12px] font-medium text-nobra-gray-400">
      {props.label}
      <input
        inputMode="decimal"
        value={text}
        onChange={(e) => {
          const typed = typedCustomSide(e.target.value);
          const over = Number(e.target.value) > typed;
          setText(over ? String(typed) : e.target.value);
          props.onChange(typed);
        }}
        onBlur={() => {
          const clamped = clampCustomSide(typedCustomSide(text));
          setText(String(clamped));
          props.onChange(clamped);
        }}
        className="h-10 rounded-[10px] bg-nobra-overlay px-3 text-[13px] text-nobra-fg ring-1 ring-nobra-border outline-none focus:ring-nobra-primary"
      />
    </label>
  );
}

interface CollectionsChoiceProps {
  collections: BookingEvent[] | null;
  scope: Scope;
  onScope: (scope: Scope) => void;
  locked: string | null;
  chosen: string[];
  onChosen: (ids: string[]) => void;
  query: string;
  onQuery: (query: string) => void;
}

function CollectionsChoice(props: CollectionsChoiceProps) {
  const { collections, scope, locked, chosen, query } = props;
  if (collections === null) {
    return (
      <div
        className="flex items-center gap-2 text-[13px] text-nobra-gray-400"
        data-tour="album-wizard-collections"
      >
        <Spinner /> Loading collections…
      </div>
    );
  }
  const label = <span className="text-[12px] font-medium text-nobra-gray-400">Collections</span>;
  if (collections.length === 0) {
    return (
      <div className="flex flex-col gap-2" data-tour="album-wizard-collections">
        {label}
        <p className="text-[13px] text-nobra-gray-400">This booking has no collections yet.</p>
      </div>
    );
  }
  const q = query.trim().toLowerCase();
  const titleOf = (c: BookingEvent) => c.title?.trim() || "Untitled collection";
  const shown = collections.filter((c) => q === "" || titleOf(c).toLowerCase().includes(q));
  const toggle = (id: string) => {
    if (id === locked) return;
    props.onChosen(chosen.includes(id) ? chosen.filter((x) => x !== id) : [...chosen, id]);
  };
  return (
    <div className="flex flex-col gap-3" data-tour="album-wizard-collections">
      {label}
      {!locked ? (
        <SegmentedFilter
          options={[
            { value: "all", label: "All collections" },
            { value: "specific", label: "Choose specific" },
          ]}
          value={scope}
          onChange={props.onScope}
          aria-label="Collections to include"
        />
      ) : null}
      {scope === "all" ? (
        <p className="text-[13px] text-nobra-gray-400">
          Every collection in this booking ({collections.length}) will be included.
        </p>
      ) : (
        <div className="flex flex-col gap-2">
          {collections.length >= COLLECTION_SEARCH_FROM ? (
            <div className="flex items-center gap-3">
              <input
                type="search"
                value={query}
                onChange={(e) => props.onQuery(e.target.value)}
                placeholder={`Search ${collections.length} collections…`}
                className="h-8 flex-1 rounded-[8px] bg-nobra-overlay px-3 text-[13px] ring-1 ring-nobra-border outline-none focus:ring-nobra-primary"
              />
              <span className="text-[12px] text-nobra-gray-400">{chosen.length} selected</span>
            </div>
          ) : null}
          <ul className="flex flex-col gap-1 rounded-xl p-1 ring-1 ring-nobra-border">
            {shown.map((c) => (
              <li key={c._id}>
                <label className="flex cursor-pointer items-center gap-3 rounded-lg px-3 py-2 text-[13px] hover:bg-nobra-overlay">
                  <input
                    type="checkbox"
                    checked={chosen.includes(c._id)}
                    disabled={c._id === locked}
                    onChange={() => toggle(c._id)}
                    className="accent-nobra-primary"
                  />
                  <span className="flex-1 truncate">{titleOf(c)}</span>
                  {c._id === locked ? (
                    <span className="text-[11px] font-semibold text-nobra-gray-400">Locked</span>
                  ) : null}
                </label>
              </li>
            ))}
            {shown.length === 0 ? (
              <li className="px-3 py-2 text-[13px] text-nobra-gray-400">
                No collections match “{query.trim()}”.
              </li>
            ) : null}
          </ul>
          {chosen.length === 0 ? (
            <p className="text-[12px] text-nobra-pink">Choose at least one collection.</p>
          ) : null}
        </div>
      )}
    </div>
  );
}
