// The Studio area: the public studio page, edited in place and saved as it changes.
import { useCallback, useState } from "react";
import {
  clipboard,
  draftPortfolioBio,
  openInBrowser,
  resolveMediaUrl,
  updateLeadCapture,
  withVersionParam,
} from "../../lib";
import { useAddOns, useServices } from "../../bookings";
import { errorText, initials, useToast } from "../../ui";
import { useMediaActions } from "../hooks/use_media_actions";
import { usePageSaves } from "../hooks/use_page_saves";
import { usePortfolio } from "../hooks/use_portfolio";
import { liveWarning, studioPageUrl, withoutScheme } from "../lib/page_address";
import { BIO_LIMIT, type Framing } from "../lib/page_draft";
import { moveSection, toggleSection } from "../lib/page_sections";
import {
  commitFocus,
  freeSlots,
  heroItem,
  moveWork,
  portfolioItemKeys,
  removeHero,
  removeWork,
  type AddMediaTarget,
} from "../lib/portfolio_items";
import { AddToPortfolioDialog } from "./add_to_portfolio_dialog";
import { LogoLocationDialog } from "./logo_location_dialog";
import type { PickerGalleryGroup } from "../lib/gallery_candidates";
import { PageSectionSwitch } from "./page_section_switch";
import { PortfolioGalleryPicker } from "./portfolio_gallery_picker";
import { StudioPageSectionsPanel } from "./sections_panel";
import { StudioPagePreview } from "./studio_page_preview";

export interface StudioPageEditorProps {
  /** The studio's galleries, for picking media from delivered ones. */
  galleryGroups?: readonly PickerGalleryGroup[];
  onOpenRateCard: () => void;
  onBack?: () => void;
}

export function StudioPageEditor({
  galleryGroups = [],
  onOpenRateCard,
  onBack,
}: StudioPageEditorProps) {
  const page = usePortfolio();
  const saves = usePageSaves(page);
  const media = useMediaActions(page, saves);
  const { services } = useServices();
  const { addOns } = useAddOns();
  const { showToast } = useToast();
  const { draft, saveNow } = saves;
  const [panelOpen, setPanelOpen] = useState(false);
  const [logoOpen, setLogoOpen] = useState(false);
  const [addTarget, setAddTarget] = useState<AddMediaTarget | null>(null);
  const [pickerTarget, setPickerTarget] = useState<AddMediaTarget | null>(null);
  const [drafting, setDrafting] = useState(false);
  const [inquiryOverride, setInquiryOverride] = useState<boolean | null>(null);
  const inquiryEnabled = inquiryOverride ?? page.portfolio?.inquiryEnabled === true;
  const slug = page.portfolio?.inquirySlug ?? "";
  const hasHero = heroItem(draft.items) !== null;

  const logoValue = page.portfolio?.logoUrl ?? null;
  const logoSrc = logoValue
    ? withVersionParam(resolveMediaUrl(logoValue) ?? "", media.logoVersion ?? logoValue)
    : null;
  const studioInitials = initials(draft.studioName || "Studio");
  const monogram = logoSrc ? (
    <img src={logoSrc} alt="" className="h-8 w-8 rounded-full object-cover" />
  ) : (
    <span className="flex h-8 w-8 items-center justify-center rounded-full border border-current text-[11px]">
      {studioInitials}
    </span>
  );

  const switchInquiry = async (on: boolean) => {
    setInquiryOverride(on);
    try {
      const answer = await updateLeadCapture(on);
      page.patchCache({ inquiryEnabled: answer.inquiryEnabled, inquirySlug: answer.inquirySlug });
      setInquiryOverride(null);
      showToast(on ? "Inquiries enabled on your studio page" : "Inquiries turned off");
    } catch {
      setInquiryOverride(null);
      showToast("Failed to update inquiry settings", "error");
    }
  };

  const draftBio = async () => {
    setDrafting(true);
    try {
      const { bio } = await draftPortfolioBio();
      if (bio) {
        saveNow(() => ({ bio: bio.slice(0, BIO_LIMIT) }));
        showToast("Bio drafted — feel free to edit it");
      } else showToast("Could not generate a bio — try again later", "error");
    } catch {
      showToast("Failed to draft bio", "error");
    } finally {
      setDrafting(false);
    }
  };

  const commitFraming = useCallback(
    (target: "hero" | "band", framing: Framing) =>
      saveNow((d) => ({ items: commitFocus(d.items, target, framing.focal, framing.zoom) })),
    [saveNow],
  );
  const removeWorkAt = useCallback(
    (index: number) => saveNow((d) => ({ items: removeWork(d.items, index) })),
    [saveNow],
  );
  const moveWorkTo = useCallback(
    (from: number, to: number) => saveNow((d) => ({ items: moveWork(d.items, from, to) })),
    [saveNow],
  );

  const address = slug && draft.portfolioEnabled ? studioPageUrl(slug) : null;
  const warning = liveWarning(draft.portfolioEnabled, hasHero, inquiryEnabled);

  return (
    <div className="relative flex h-full flex-col" data-testid="studio-page-editor">
      <div className="relative z-20 flex items-center gap-3 border-b border-nobra-border bg-nobra-surface px-4 py-2 text-[13px]">
        {onBack && (
          <button type="button" onClick={onBack} aria-label="Back to studio settings">
            ←
          </button>
        )}
        {address && (
          <>
            <span className="select-text text-nobra-fg-muted" data-testid="studio-page-address">
              {withoutScheme(address)}
            </span>
            <button type="button" onClick={() => void openInBrowser(address)}>
              Preview
            </button>
            <button
              type="button"
              onClick={() =>
                void clipboard.writeText(address).then(
                  () => showToast("Link copied"),
                  (failure) => showToast(errorText(failure, "Could not copy the link"), "error"),
                )
              }
            >
              Copy
            </button>
          </>
        )}
        <span className="flex-1" />
        {saves.unsaved && (
          <span className="text-nobra-fg-muted" data-testid="save-state">
            {saves.saving ? "Saving…" : "Unsaved"}
          </span>
        )}
        {page.isFetching && !page.isLoading && (
          <span className="text-nobra-fg-muted">Refreshing…</span>
        )}
        <button type="button" onClick={() => setLogoOpen(true)}>
          Logo &amp; location
        </button>
        <button type="button" onClick={() => setPanelOpen((open) => !open)}>
          Sections
        </button>
        <span>{draft.portfolioEnabled ? "Live" : "Off"}</span>
        <PageSectionSwitch
          label="Live"
          checked={draft.portfolioEnabled}
          onChange={(on) => saveNow(() => ({ portfolioEnabled: on }))}
        />
        {panelOpen && (
          <StudioPageSectionsPanel
            sections={draft.sections}
            onClose={() => setPanelOpen(false)}
            onToggleSection={(key) =>
              saveNow((d) => ({ sections: toggleSection(d.sections, key) }))
            }
            onMoveSection={(from, to) =>
              saveNow((d) => ({ sections: moveSection(d.sections, from, to) }))
            }
            options={[
              {
                label: "Get in Touch",
                description: "Show an inquire button on your public page",
                checked: inquiryEnabled,
                onChange: (on) => void switchInquiry(on),
              },
              {
                label: "Show rate card prices",
                description: "Hide prices, list packages only",
                checked: draft.rateCardPricesVisible,
                onChange: (on) => saveNow(() => ({ rateCardPricesVisible: on })),
              },
              {
                label: "Show add-ons",
                description: "Hide add-ons from your public rate card",
                checked: draft.rateCardAddOnsVisible,
                onChange: (on) => saveNow(() => ({ rateCardAddOnsVisible: on })),
              },
              {
                label: "Hide Nobra branding",
                description: 'Remove "Powered by Nobra" from your galleries and public pages.',
                checked: draft.whiteLabelEnabled,
                onChange: (on) => saveNow(() => ({ whiteLabelEnabled: on })),
              },
              {
                label: "Dark theme",
                description: "Same gold accents, black background",
                checked: draft.theme === "dark",
                onChange: (on) => saveNow(() => ({ theme: on ? "dark" : "light" })),
              },
            ]}
          />
        )}
      </div>
      {warning && (
        <div className="bg-nobra-warning/10 px-4 py-1.5 text-[12px]" role="status">
          {warning}
        </div>
      )}
      {page.error && !page.portfolio && (
        <div className="px-4 py-2 text-[13px] text-nobra-danger">{page.error}</div>
      )}
      <div className="min-h-0 flex-1 overflow-auto" data-testid="studio-page-scroller">
        <StudioPagePreview
          draft={draft}
          loading={page.isLoading && !page.portfolio}
          inquiryEnabled={inquiryEnabled}
          monogram={monogram}
          services={services}
          addOns={addOns}
          uploading={media.uploading}
          uploadProgress={media.progress}
          drafting={drafting}
          onEditText={saves.editText}
          onOpenAdd={setAddTarget}
          onRemoveHero={() => {
            saveNow((d) => ({ items: removeHero(d.items) }));
            showToast("Hero photo removed");
          }}
          onRemoveWork={removeWorkAt}
          onMoveWork={moveWorkTo}
          onCommitFraming={commitFraming}
          onDraftBio={() => void draftBio()}
          onOpenRateCard={onOpenRateCard}
        />
      </div>
      <AddToPortfolioDialog
        open={addTarget !== null}
        onClose={() => setAddTarget(null)}
        freeSlots={addTarget === null ? 0 : freeSlots(draft.items, addTarget)}
        onUploadFromComputer={() => {
          if (addTarget !== null) void media.uploadFromComputer(addTarget);
        }}
        onChooseFromGallery={() => setPickerTarget(addTarget)}
      />
      <PortfolioGalleryPicker
        open={pickerTarget !== null}
        onClose={() => setPickerTarget(null)}
        groups={galleryGroups}
        keysOnPage={portfolioItemKeys(draft.items)}
        freeSlots={1}
        onConfirm={([first]) => {
          if (first && pickerTarget !== null) media.applyItem(pickerTarget, first.item);
        }}
      />
      <LogoLocationDialog
        open={logoOpen}
        onClose={() => setLogoOpen(false)}
        location={draft.location}
        onLocationChange={(value) => saves.editText("location", value)}
        logoUrl={logoSrc}
        initials={studioInitials}
        uploading={media.uploading.has("logo")}
        onUpload={() => void media.uploadLogo()}
      />
    </div>
  );
}
