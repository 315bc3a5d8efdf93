// The packages and add-ons of a booking whose price is still open, with the service's
// suggestions above the add-ons. Only the own studio's catalogue takes new items from here.
import type { ReactNode } from "react";
import { Button } from "../../ui";
import {
  AddOnsSection,
  PackagesSection,
  type QuickAdd,
} from "../form/components/catalogue_sections";
import type { useCreateBookingSources } from "../form/hooks/use_create_booking_sources";
import { addOnOptions, serviceOptions } from "../form/lib/catalogue_options";
import type { formFigures } from "../form/lib/form_model";
import type { EditFormState } from "./edit_state";

export function EditPricingChoices({
  state,
  sources,
  figures,
  disabled,
  own,
  quickAdd,
  onQuickAdd,
  onQuickSaving,
  onQuickAdded,
  suggestions,
  onServices,
  onServiceCount,
  onAddOns,
  onAddOnCount,
}: {
  state: EditFormState;
  sources: ReturnType<typeof useCreateBookingSources>;
  figures: NonNullable<ReturnType<typeof formFigures>>;
  disabled: boolean;
  /** Only the own studio's catalogue takes new items from here. */
  own: boolean;
  quickAdd: QuickAdd;
  onQuickAdd: (kind: QuickAdd) => void;
  onQuickSaving: (saving: boolean) => void;
  onQuickAdded: (kind: "package" | "addOn", id: string) => void;
  suggestions: ReactNode;
  onServices: (ids: string[]) => void;
  onServiceCount: (id: string, count: number) => void;
  onAddOns: (ids: string[]) => void;
  onAddOnCount: (id: string, quantity: number) => void;
}) {
  const quickAdding = (kind: "package" | "addOn") => ({
    open: quickAdd === kind,
    allowed: own,
    onOpenChange: (opened: boolean) => onQuickAdd(opened ? kind : null),
    existingNames: [],
    hints: false,
    onSavingChange: onQuickSaving,
    onSaved: (id: string) => onQuickAdded(kind, id),
  });
  return (
    <>
      <PackagesSection
        title="Packages"
        hint="What they're booking."
        choice={{
          options: serviceOptions(sources.services),
          value: state.serviceIds,
          onChange: onServices,
          label: "Packages",
          placeholder: "Select packages…",
          addNewLabel: "Add package",
        }}
        quickAdd={quickAdding("package")}
        empty={
          <div className="flex flex-col items-start gap-2">
            <p className="text-[12px] text-nobra-gray-400">
              No packages on your rate card
              {own ? ". Add a package here or set one up in Rate card first." : "."}
            </p>
            {own && (
              <Button size="sm" variant="secondary" onClick={() => onQuickAdd("package")}>
                Add package
              </Button>
            )}
          </div>
        }
        services={sources.services}
        counts={state.serviceCounts}
        onCountChange={onServiceCount}
        disabled={disabled}
      />
      <AddOnsSection
        lead={suggestions}
        choice={{
          options: addOnOptions(sources.addOns),
          value: state.addOnIds,
          onChange: onAddOns,
          label: "Add-ons",
          placeholder: "Select add-ons…",
          emptyHint: "No add-ons on your rate card yet.",
          addNewLabel: "Add add-on",
        }}
        quickAdd={quickAdding("addOn")}
        addOns={sources.addOns}
        quantities={figures.addOnQuantities}
        onQuantityChange={onAddOnCount}
        disabled={disabled}
      />
    </>
  );
}
