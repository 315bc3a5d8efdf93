// The packages (a studio event's space tiers) and add-ons of a new booking, each with its picker,
// its quantities, and a quick-add form where the user's own catalogue may take a new item.
import type { ReactNode } from "react";
import { useToast } from "../../../ui";
import {
  AddOnsSection,
  PackagesSection,
  type QuickAdd,
} from "../../form/components/catalogue_sections";
import { EmptyCatalogueCard } from "../../form/components/empty_catalogue_card";
import type { useCreateBookingSources } from "../../form/hooks/use_create_booking_sources";
import { addOnOptions, serviceOptions } from "../../form/lib/catalogue_options";
import type { FormFigures } from "../../form/lib/form_model";
import type { useCreateBookingForm } from "../hooks/use_create_booking_form";

export interface CreateCatalogueSectionsProps {
  event: boolean;
  /** Only the own studio's catalogue takes new items from here. */
  own: boolean;
  state: ReturnType<typeof useCreateBookingForm>["state"];
  form: ReturnType<typeof useCreateBookingForm>;
  sources: ReturnType<typeof useCreateBookingSources>;
  figures: FormFigures;
  quickAdd: QuickAdd;
  onQuickAdd: (kind: QuickAdd) => void;
  onQuickSaving: (saving: boolean) => void;
  disabled: boolean;
  /** Under the chosen packages: their times, clashes and price rules. */
  children: ReactNode;
}

export function CreateCatalogueSections({
  event,
  own,
  state,
  form,
  sources,
  figures,
  quickAdd,
  onQuickAdd,
  onQuickSaving,
  disabled,
  children,
}: CreateCatalogueSectionsProps) {
  const { showToast } = useToast();
  return (
    <>
      <PackagesSection
        title={event ? "Space" : "Packages"}
        hint={event ? "Which space tier it uses." : "What they're booking."}
        choice={{
          options: serviceOptions(sources.services, { event }),
          value: state.serviceIds,
          onChange: form.chooseServices,
          label: event ? "Space tiers" : "Packages",
          caption: (
            <>
              {event ? "Space tiers" : "Packages"}
              {event && <span className="text-nobra-red"> *</span>}
            </>
          ),
          placeholder: event ? "Select space tiers…" : "Select packages…",
          addNewLabel: event ? "Add space tier" : "Add package",
        }}
        quickAdd={{
          open: quickAdd === "package",
          allowed: own,
          onOpenChange: (opened) => onQuickAdd(opened ? "package" : null),
          existingNames: sources.services.map((service) => service.name),
          onSavingChange: onQuickSaving,
          onSaved: (id) => {
            sources.refreshCatalogue();
            form.chooseServices(event ? [id] : [...state.serviceIds, id]);
            onQuickAdd(null);
            showToast(event ? "Space tier added" : "Package added");
          },
        }}
        empty={
          <EmptyCatalogueCard
            title={own ? "Add your first package" : "No packages on this studio yet"}
            text={
              own
                ? "Name it, set a price, then continue with this booking."
                : "You can still add the event. The studio owner adds packages from their catalog."
            }
            action={own ? "Add package" : undefined}
            onAction={() => onQuickAdd("package")}
          />
        }
        services={sources.services}
        counts={state.serviceCounts}
        onCountChange={form.setServiceCount}
        disabled={disabled}
      >
        {children}
      </PackagesSection>

      <AddOnsSection
        choice={{
          options: addOnOptions(sources.addOns),
          value: state.addOnIds,
          onChange: form.chooseAddOns,
          label: "Add-ons",
          caption: (
            <>
              Add-Ons <span className="font-normal text-nobra-gray-500">(Optional)</span>
            </>
          ),
          placeholder: "Select add-ons…",
          addNewLabel: "Add add-on",
        }}
        quickAdd={{
          open: quickAdd === "addOn",
          allowed: own,
          onOpenChange: (opened) => onQuickAdd(opened ? "addOn" : null),
          existingNames: sources.addOns.map((addOn) => addOn.name),
          onSavingChange: onQuickSaving,
          onSaved: (id) => {
            sources.refreshCatalogue();
            form.chooseAddOns([...state.addOnIds, id]);
            onQuickAdd(null);
            showToast("Add-on added");
          },
        }}
        empty={
          <EmptyCatalogueCard
            title="Add an add-on"
            text="Optional extras like extra hours or prints."
            action={own ? "Add add-on" : undefined}
            onAction={() => onQuickAdd("addOn")}
          />
        }
        addOns={sources.addOns}
        quantities={figures.addOnQuantities}
        onQuantityChange={form.setAddOnCount}
        disabled={disabled}
      />
    </>
  );
}
