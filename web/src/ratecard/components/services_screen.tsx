// The rate card area: the catalog of packages, spaces, extras and imported rules, the tax
// settings, and the shareable rate-card links. Every list is read afresh when the area mounts.
import { useCallback, useMemo, useState } from "react";
import { useAddOns, usePricingRules, useServices } from "../../bookings";
import { type AddOn, type Service } from "../../lib";
import {
  Button,
  ChevronLeftIcon,
  ConfirmDeleteDialog,
  SegmentedFilter,
  useCurrency,
  useToast,
} from "../../ui";
import { useCatalogEditor } from "../hooks/use_catalog_editor";
import { useCatalogRemoval, type RemovalTarget } from "../hooks/use_catalog_removal";
import { copyWebLink } from "../hooks/use_rate_card_share_actions";
import { useRateCardShares } from "../hooks/use_rate_card_shares";
import {
  importSavedToast,
  isActiveService,
  newEditorForm,
  shootPackages,
  type EditorForm,
  type RateCardRule,
  type SavedCounts,
} from "../lib";
import { CatalogEditorDialog } from "./catalog_editor_dialog";
import { GenerateRateCardDialog } from "./generate_rate_card_dialog";
import { RateCardCatalog } from "./rate_card_catalog";
import { RateCardImportDialog } from "./rate_card_import_dialog";
import { RateCardSharesList } from "./rate_card_shares_list";
import { TaxSettingsCard } from "./tax_settings_card";

type Section = "catalog" | "tax" | "share";

const SECTION_LINES: Record<Section, string> = {
  catalog: "Search your catalog — shoots, spaces, extras, and imported rules.",
  tax: "Tax settings apply to new bookings and client invoices.",
  share: "Generate a standalone rate card link to send to clients.",
};

export interface ServicesScreenProps {
  onBack?: () => void;
}

function editFormOf(service: Service): EditorForm {
  return {
    kind: service.kind === "rental" ? "rental" : "package",
    id: service._id ?? null,
    name: service.name,
    price: String(service.basePrice ?? 0),
    description: service.description ?? "",
    durationMinutes: service.durationMinutes ? String(service.durationMinutes) : "",
    isAllDay: service.isAllDay === true,
  };
}

export function ServicesScreen({ onBack }: ServicesScreenProps) {
  const { showToast } = useToast();
  const { currencyCode, formatMoney } = useCurrency();
  const services = useServices();
  const addOns = useAddOns();
  const rules = usePricingRules();
  const shares = useRateCardShares();
  const [section, setSection] = useState<Section>("catalog");
  const [editing, setEditing] = useState<EditorForm | null>(null);
  const [importOpen, setImportOpen] = useState(false);
  const [generateOpen, setGenerateOpen] = useState(false);
  const [removing, setRemoving] = useState<RemovalTarget | null>(null);

  const pricingRules = rules.pricingRules as unknown as RateCardRule[];
  const packages = useMemo(() => shootPackages(services.services), [services.services]);
  const activeServices = useMemo(
    () => services.services.filter(isActiveService),
    [services.services],
  );

  const editor = useCatalogEditor({
    showToast,
    nextSortOrder: packages.length,
    reloadServices: services.refresh,
    reloadAddOns: addOns.refresh,
  });
  const removal = useCatalogRemoval({
    showToast,
    reloadServices: services.refresh,
    reloadAddOns: addOns.refresh,
  });

  const onImported = useCallback(
    async (counts: SavedCounts) => {
      await Promise.all([services.refresh(), addOns.refresh(), rules.refresh()]);
      showToast(importSavedToast(counts));
    },
    [services, addOns, rules, showToast],
  );

  const onGenerated = useCallback(
    async (shareUrl: string) => {
      setGenerateOpen(false);
      void shares.refresh();
      try {
        await copyWebLink(shareUrl);
        showToast("Rate card generated — link copied");
      } catch {
        showToast("Rate card generated — copy the link from the list", "error");
      }
    },
    [shares, showToast],
  );

  return (
    <div className="flex h-full flex-col overflow-hidden" data-testid="area-ratecard">
      <header className="sticky top-0 z-10 border-b border-nobra-border bg-nobra-bg px-6 pb-3 pt-4">
        {onBack && (
          <Button size="sm" variant="ghost" onClick={onBack}>
            <ChevronLeftIcon />
            Back to studio settings
          </Button>
        )}
        <h1 className="text-[20px] font-semibold">Rate card</h1>
        <p className="text-[12px] text-nobra-gray-400">{SECTION_LINES[section]}</p>
        <SegmentedFilter
          className="mt-3 grid max-w-[280px] grid-cols-3"
          aria-label="Rate card section"
          value={section}
          onChange={setSection}
          options={[
            { value: "catalog", label: "Catalog" },
            { value: "tax", label: "Tax" },
            { value: "share", label: "Share" },
          ]}
        />
      </header>
      <main className="min-h-0 flex-1 overflow-y-auto px-6 py-5">
        {section === "catalog" && (
          <RateCardCatalog
            services={services.services}
            addOns={addOns.addOns}
            rules={pricingRules}
            isLoading={services.isLoading || addOns.isLoading || rules.loading}
            formatMoney={formatMoney}
            currencyCode={currencyCode}
            onImport={() => setImportOpen(true)}
            onAddPackage={(name) => setEditing(newEditorForm("package", name))}
            onAddExtra={(name) => setEditing(newEditorForm("extra", name))}
            onEditService={(service) => setEditing(editFormOf(service))}
            onEditExtra={(addOn: AddOn) =>
              setEditing({
                ...newEditorForm("extra", addOn.name),
                id: addOn._id ?? null,
                price: String(addOn.price),
              })
            }
            onRemoveService={(service) =>
              setRemoving({
                kind: service.kind === "rental" ? "rental" : "package",
                id: String(service._id),
                name: service.name,
              })
            }
            onRemoveExtra={(addOn) =>
              setRemoving({ kind: "extra", id: String(addOn._id), name: addOn.name })
            }
          />
        )}
        {section === "tax" && <TaxSettingsCard />}
        {section === "share" && (
          <RateCardSharesList
            shares={shares.shares}
            isLoading={shares.isLoading}
            onGenerate={() => setGenerateOpen(true)}
            onDeleted={() => void shares.refresh()}
            onUpdated={() => void shares.refresh()}
          />
        )}
      </main>
      <CatalogEditorDialog
        initial={editing}
        isSaving={editor.isSaving}
        onSave={editor.save}
        onClose={() => setEditing(null)}
      />
      <ConfirmDeleteDialog
        open={removing !== null}
        title={removing ? removal.title(removing) : ""}
        body={removing ? removal.body(removing) : undefined}
        confirmLabel="Remove"
        onConfirm={async () => {
          if (removing) await removal.remove(removing);
        }}
        onClose={() => setRemoving(null)}
      />
      <RateCardImportDialog
        open={importOpen}
        hasExistingItems={packages.length > 0 || addOns.addOns.length > 0}
        onClose={() => setImportOpen(false)}
        onSaved={(counts) => void onImported(counts)}
      />
      <GenerateRateCardDialog
        open={generateOpen}
        packages={activeServices}
        addOns={addOns.addOns}
        currencyCode={currencyCode}
        onClose={() => setGenerateOpen(false)}
        onGenerated={(url) => void onGenerated(url)}
      />
    </div>
  );
}
