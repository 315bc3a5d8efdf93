// The live preview of the public studio page, edited in place.
import { memo, useState } from "react";
import type { AddOn, PortfolioItem, Service } from "../../lib";
import { formatAmount } from "../../ui";
import {
  BIO_LIMIT,
  STUDIO_NAME_LIMIT,
  TAGLINE_LIMIT,
  framingOf,
  type Framing,
  type PageDraft,
  type TextField,
} from "../lib/page_draft";
import { isSectionVisible, type PortfolioSectionKey } from "../lib/page_sections";
import {
  bandItem,
  freeSlots,
  heroItem,
  workItems,
  type AddMediaTarget,
} from "../lib/portfolio_items";
import { serviceNumeral } from "../lib/service_numeral";
import { progressKey } from "../lib/upload_progress";
import type { UploadProgressByTarget } from "../hooks/use_upload_progress";
import { FramedMedia } from "./framed_media";
import { InlineEditable } from "./inline_editable";
import { PortfolioWorkTile } from "./portfolio_work_tile";
import { SortableList } from "./sortable_list";
import { UploadProgressBar } from "./upload_progress_bar";
import { DISPLAY_FONT, STUDIO_PAGE_CLASSES as C, studioPagePalette } from "./studio_page_styles";

export interface StudioPagePreviewProps {
  draft: PageDraft;
  loading: boolean;
  inquiryEnabled: boolean;
  monogram: React.ReactNode;
  services: Service[];
  addOns: AddOn[];
  uploading: ReadonlySet<string>;
  /** How far each running upload has got, by target. */
  uploadProgress: UploadProgressByTarget;
  drafting: boolean;
  onEditText: (field: TextField, value: string) => void;
  onOpenAdd: (target: AddMediaTarget) => void;
  onRemoveHero: () => void;
  onRemoveWork: (index: number) => void;
  onMoveWork: (from: number, to: number) => void;
  onCommitFraming: (target: "hero" | "band", framing: Framing) => void;
  onDraftBio: () => void;
  onOpenRateCard: () => void;
}

export function StudioPagePreview(props: StudioPagePreviewProps) {
  const { draft } = props;
  const [editing, setEditing] = useState<TextField | null>(null);
  if (props.loading) {
    return (
      <div
        className="mx-auto w-full max-w-[1280px] animate-pulse"
        data-testid="studio-page-loading"
      >
        <div className="h-[560px] bg-nobra-hover" />
        <div className="mt-6 h-40 bg-nobra-hover" />
      </div>
    );
  }
  const editable = (
    field: TextField,
    extra: Partial<React.ComponentProps<typeof InlineEditable>>,
  ) => ({
    value: draft[field],
    active: editing === field,
    onActivate: () => setEditing(field),
    onDone: () => setEditing((now) => (now === field ? null : now)),
    onChange: (value: string) => props.onEditText(field, value),
    emptyText: "",
    placeholder: "",
    maxLength: 200,
    label: field,
    ...extra,
  });
  const visible = (key: PortfolioSectionKey) => isSectionVisible(draft.sections, key);
  const showBand =
    visible("work") && visible("rateCard") && (bandItem(draft.items) ?? heroItem(draft.items));
  const blocks: React.ReactNode[] = [];
  for (const section of draft.sections) {
    if (!section.visible) continue;
    if (section.key === "hero") {
      blocks.push(<HeroSection key="hero" {...props} editable={editable} />);
    } else if (section.key === "about") {
      blocks.push(
        <section key="about" className={C.section} data-testid="section-about">
          <div className={C.eyebrow}>About the Studio</div>
          <div
            className="mt-4 max-w-[720px] whitespace-pre-wrap text-[18px]"
            style={{ fontFamily: DISPLAY_FONT }}
          >
            <InlineEditable
              {...editable("bio", {
                multiline: true,
                maxLength: BIO_LIMIT,
                emptyText: "Click to write your About Us bio",
                placeholder:
                  "Tell potential clients about your style, experience, and what makes your work unique…",
                label: "About Us bio",
                beside: (
                  <div className="mt-2 flex items-center gap-3 text-[12px]">
                    <span>
                      {draft.bio.length}/{BIO_LIMIT}
                    </span>
                    <button type="button" disabled={props.drafting} onClick={props.onDraftBio}>
                      {props.drafting ? "Drafting…" : "Draft with AI"}
                    </button>
                  </div>
                ),
              })}
            />
          </div>
        </section>,
      );
    } else if (section.key === "work") {
      blocks.push(
        <WorkSection
          key="work"
          items={draft.items}
          uploading={props.uploading.has("work")}
          uploadProgress={props.uploadProgress}
          onOpenAdd={props.onOpenAdd}
          onRemoveWork={props.onRemoveWork}
          onMoveWork={props.onMoveWork}
        />,
      );
      if (showBand) blocks.push(<BandSection key="band" {...props} />);
    } else if (section.key === "rateCard") {
      blocks.push(<RateCardSection key="rateCard" {...props} />);
    } else if (section.key === "inquiry" && draft.rateCardPricesVisible) {
      blocks.push(
        <section key="inquiry" className={`${C.section} text-center`} data-testid="section-inquiry">
          <div className={C.eyebrow}>Enquiries</div>
          <h2 className={C.sectionTitle} style={{ fontFamily: DISPLAY_FONT }}>
            Already know what you want?
          </h2>
          <p className="mx-auto mt-3 max-w-[520px] text-[var(--sp-muted)]">
            Dates for the season are limited. Share your date and we&apos;ll return availability
            within 24 hours.
          </p>
          <button type="button" className={`${C.callToAction} mt-6`}>
            Book now
          </button>
          {!props.inquiryEnabled && (
            <p className={`${C.editHint} mt-3 text-[12px]`}>
              Turn on &quot;Get in Touch&quot; in Sections to show this to clients.
            </p>
          )}
        </section>,
      );
    }
  }
  return (
    <div
      className={C.page}
      style={studioPagePalette(draft.theme)}
      data-theme={draft.theme}
      data-testid="studio-page-preview"
    >
      {blocks}
      <footer className={C.footer}>
        <span>{props.monogram}</span>
        {draft.location && <span>{draft.location}</span>}
        <span>© {new Date().getFullYear()} Powered by Nobra</span>
      </footer>
    </div>
  );
}

type EditableFactory = (
  field: TextField,
  extra: Partial<React.ComponentProps<typeof InlineEditable>>,
) => React.ComponentProps<typeof InlineEditable>;

function HeroSection(props: StudioPagePreviewProps & { editable: EditableFactory }) {
  const { draft, editable } = props;
  const hero = heroItem(draft.items);
  const uploading = props.uploading.has("hero");
  const text = (
    <div className={C.heroText} data-hero-control="">
      <div className="mb-2 flex items-center gap-3 text-[12px]">
        <span>{props.monogram}</span>
        <span className="opacity-80">{draft.location || "Your location"}</span>
      </div>
      <div className={C.eyebrow}>Photography</div>
      <h1 className={C.name} style={{ fontFamily: DISPLAY_FONT }}>
        <InlineEditable
          {...editable("studioName", {
            maxLength: STUDIO_NAME_LIMIT,
            emptyText: "Your studio name",
            placeholder: "Your studio name",
            label: "Studio name",
          })}
        />
      </h1>
      <div className={C.tagline}>
        <InlineEditable
          {...editable("tagline", {
            maxLength: TAGLINE_LIMIT,
            emptyText: "Click to add a tagline",
            placeholder: "Add a tagline",
            label: "Tagline",
          })}
        />
      </div>
      {props.inquiryEnabled && (
        <button type="button" className={`${C.callToAction} mt-4`}>
          Contact Us
        </button>
      )}
    </div>
  );
  const actions = (
    <div className="absolute right-4 top-4 z-10 flex gap-2" data-hero-control="">
      {hero && (
        <button
          type="button"
          className={C.mediaButton}
          aria-label="Remove hero photo"
          onClick={props.onRemoveHero}
        >
          Remove
        </button>
      )}
      <button
        type="button"
        className={C.mediaButton}
        disabled={uploading}
        onClick={() => props.onOpenAdd("hero")}
      >
        {uploading ? "Uploading…" : hero ? "Change hero photo" : "Set a hero photo"}
      </button>
    </div>
  );
  const progress = props.uploadProgress.has("hero") && (
    <UploadProgressBar
      percent={props.uploadProgress.get("hero") ?? null}
      label="Hero upload"
      className="absolute right-4 top-16 z-10 w-[220px]"
    />
  );
  if (!hero) {
    return (
      <section className={C.hero} data-testid="section-hero">
        {actions}
        {progress}
        {text}
      </section>
    );
  }
  return (
    <HeroFrame item={hero} onCommitFraming={props.onCommitFraming}>
      {actions}
      {progress}
      {text}
    </HeroFrame>
  );
}

function HeroFrame({
  item,
  onCommitFraming,
  children,
}: {
  item: PortfolioItem;
  onCommitFraming: StudioPagePreviewProps["onCommitFraming"];
  children: React.ReactNode;
}) {
  const framing = framingOf([item], "hero");
  return (
    <FramedMedia
      item={item}
      framing={framing}
      editable
      onCommit={(next) => onCommitFraming("hero", next)}
      className={C.hero}
      testId="section-hero"
    >
      {children}
    </FramedMedia>
  );
}

const WorkSection = memo(function WorkSection(props: {
  items: PortfolioItem[];
  uploading: boolean;
  uploadProgress: UploadProgressByTarget;
  onOpenAdd: (target: AddMediaTarget) => void;
  onRemoveWork: (index: number) => void;
  onMoveWork: (from: number, to: number) => void;
}) {
  const work = workItems(props.items);
  const canAdd = freeSlots(props.items, "add-work") > 0;
  const progressOf = (target: AddMediaTarget, label: string, className: string) => {
    const key = progressKey(target);
    if (!props.uploadProgress.has(key)) return null;
    const percent = props.uploadProgress.get(key) ?? null;
    return <UploadProgressBar percent={percent} label={label} className={className} />;
  };
  return (
    <section className={C.section} data-testid="section-work">
      <h2 className={C.sectionTitle} style={{ fontFamily: DISPLAY_FONT }}>
        Selected Work
      </h2>
      <SortableList
        ids={work.map((_, index) => index)}
        onMove={props.onMoveWork}
        className={C.workGrid}
        renderItem={(index, handle) => (
          <PortfolioWorkTile
            item={work[index]}
            index={index}
            handle={handle}
            onReplace={props.onOpenAdd}
            onRemove={props.onRemoveWork}
          >
            {progressOf(index, "Replacement upload", "absolute inset-x-2 bottom-8")}
          </PortfolioWorkTile>
        )}
        renderOverlay={(index) => (
          <div className="scale-105 shadow-2xl">
            <PortfolioWorkTile
              item={work[index]}
              index={index}
              onReplace={() => {}}
              onRemove={() => {}}
            />
          </div>
        )}
      />
      {canAdd && (
        <button
          type="button"
          disabled={props.uploading}
          onClick={() => props.onOpenAdd("add-work")}
          className="relative mt-4 flex aspect-[4/5] w-1/3 items-center justify-center border border-dashed border-[var(--sp-muted)] text-[var(--sp-muted)]"
        >
          {props.uploading ? "Uploading…" : "Add photo"}
          {progressOf("add-work", "Upload", "absolute inset-x-2 bottom-2")}
        </button>
      )}
    </section>
  );
});

function BandSection(props: StudioPagePreviewProps) {
  const band = bandItem(props.draft.items);
  const item = band ?? heroItem(props.draft.items);
  if (!item) return null;
  const uploading = props.uploading.has("band");
  return (
    <FramedMedia
      item={item}
      framing={framingOf(props.draft.items, band ? "band" : "hero")}
      editable={band !== null}
      onCommit={(next) => props.onCommitFraming("band", next)}
      className={C.band}
      testId="section-band"
    >
      <blockquote
        className="absolute inset-0 flex items-center justify-center px-20 text-center text-[28px] text-white"
        style={{ fontFamily: DISPLAY_FONT }}
      >
        {props.draft.tagline}
      </blockquote>
      <button
        type="button"
        className={`${C.mediaButton} absolute right-4 top-4 z-10`}
        disabled={uploading}
        onClick={() => props.onOpenAdd("band")}
      >
        {uploading ? "Uploading…" : "Change band photo"}
      </button>
      {props.uploadProgress.has("band") && (
        <UploadProgressBar
          percent={props.uploadProgress.get("band") ?? null}
          label="Band upload"
          className="absolute right-4 top-16 z-10 w-[220px]"
        />
      )}
    </FramedMedia>
  );
}

function RateCardSection(props: StudioPagePreviewProps) {
  const { draft } = props;
  const services = props.services.filter((s) => s.isActive !== false);
  const addOns = draft.rateCardAddOnsVisible ? props.addOns : [];
  const price = (amount: number) =>
    draft.rateCardPricesVisible && amount > 0 ? formatAmount(amount) : null;
  return (
    <section className={C.section} data-testid="section-rateCard">
      <div className={C.eyebrow}>Collections</div>
      <h2 className={C.sectionTitle} style={{ fontFamily: DISPLAY_FONT }}>
        Rate Card
      </h2>
      {services.length === 0 && addOns.length === 0 ? (
        <p className={`${C.editHint} mt-6`}>No packages yet — add rates to show them here.</p>
      ) : (
        <ol className={C.rateCard}>
          {services.map((service, index) => (
            <li
              key={String(service._id ?? index)}
              className="flex gap-6 py-4"
              data-testid="rate-card-service"
            >
              <span className="w-10 text-[var(--sp-gold)]">{serviceNumeral(index + 1)}</span>
              <span className="flex-1">
                <span className="block text-[18px]">{service.name}</span>
                {service.description && (
                  <span className="block text-[13px] text-[var(--sp-muted)]">
                    {service.description}
                  </span>
                )}
              </span>
              {price(service.basePrice) && <span>{price(service.basePrice)}</span>}
            </li>
          ))}
        </ol>
      )}
      {addOns.length > 0 && (
        <div className={C.addOns}>
          <h3 className="text-[16px]">Add-ons</h3>
          {addOns.map((addOn, index) => (
            <div key={String(addOn._id ?? index)} className="flex justify-between py-1 text-[14px]">
              <span>{addOn.name}</span>
              {price(addOn.price) && <span>{price(addOn.price)}</span>}
            </div>
          ))}
        </div>
      )}
      <button type="button" className="mt-6 text-[13px] underline" onClick={props.onOpenRateCard}>
        Edit rate card
      </button>
    </section>
  );
}
