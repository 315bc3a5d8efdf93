// The packages and add-ons sections of the booking forms, one each for the create and edit
// dialogs: the header, then the quick-add form while one is open, the dialog's own empty state
// while the catalogue has nothing, or the picker with its quantity rows.
import type { ReactNode } from "react";
import type { CatalogueAddOn, CatalogueService } from "../lib/form_model";
import { FormSectionHeader } from "./form_section_header";
import { OptionPicker, type PickerOption } from "./option_picker";
import {
  AddOnQuantityRows,
  ServiceQuantityRows,
  type AddOnQuantityRowsProps,
} from "./quantity_rows";
import { QuickAddForm } from "./quick_add_forms";

interface CatalogueChoice {
  options: PickerOption[];
  value: string[];
  onChange: (ids: string[]) => void;
  /** The picker's accessible name. */
  label: string;
  /** A caption shown above the picker. */
  caption?: ReactNode;
  placeholder: string;
  emptyHint?: string;
  addNewLabel: string;
}

/** Which section's quick-add form is open, if any. */
export type QuickAdd = "package" | "addOn" | null;

interface QuickAdding {
  open: boolean;
  /** Whether "add new" is offered: only the own studio's catalogue takes new items here. */
  allowed: boolean;
  onOpenChange: (open: boolean) => void;
  existingNames: string[];
  hints?: boolean;
  onSavingChange: (saving: boolean) => void;
  /** The new item's id, once the catalogue has it. */
  onSaved: (id: string) => void;
}

interface CatalogueSectionProps {
  title: string;
  hint: string;
  choice: CatalogueChoice;
  quickAdd: QuickAdding;
  /** Shown instead of the picker while the catalogue is empty; without it the picker shows. */
  empty?: ReactNode;
  disabled: boolean;
  /** Before the choice, e.g. the service's suggestions. */
  lead?: ReactNode;
  /** After the quantity rows, e.g. the times the chosen packages set. */
  children?: ReactNode;
}

function CatalogueSection({
  kind,
  title,
  hint,
  choice,
  quickAdd,
  empty,
  disabled,
  lead,
  rows,
  children,
}: CatalogueSectionProps & { kind: "package" | "addOn"; rows: ReactNode }) {
  const picker = (
    <OptionPicker
      label={choice.label}
      value={choice.value}
      onChange={choice.onChange}
      options={choice.options}
      placeholder={choice.placeholder}
      emptyHint={choice.emptyHint}
      onAddNew={quickAdd.allowed ? () => quickAdd.onOpenChange(true) : undefined}
      addNewLabel={choice.addNewLabel}
      disabled={disabled}
    />
  );
  return (
    <section className="flex flex-col gap-3">
      <FormSectionHeader
        step={kind === "package" ? "packages" : "addOns"}
        title={title}
        hint={hint}
      />
      {lead}
      {quickAdd.open ? (
        <QuickAddForm
          kind={kind}
          existingNames={quickAdd.existingNames}
          hints={quickAdd.hints}
          onSavingChange={quickAdd.onSavingChange}
          onCancel={() => quickAdd.onOpenChange(false)}
          onSaved={(record) => quickAdd.onSaved(record._id as string)}
        />
      ) : empty !== undefined && choice.options.length === 0 ? (
        empty
      ) : (
        <>
          {choice.caption ? (
            <div className="flex flex-col gap-1.5">
              <span className="text-[12px] font-medium text-nobra-gray-300">{choice.caption}</span>
              {picker}
            </div>
          ) : (
            picker
          )}
          {rows}
          {children}
        </>
      )}
    </section>
  );
}

export interface PackagesSectionProps extends CatalogueSectionProps {
  services: CatalogueService[];
  counts: Record<string, number>;
  onCountChange: (id: string, count: number) => void;
}

export function PackagesSection({
  services,
  counts,
  onCountChange,
  ...section
}: PackagesSectionProps) {
  return (
    <CatalogueSection
      {...section}
      kind="package"
      rows={
        <ServiceQuantityRows
          services={services}
          serviceIds={section.choice.value}
          counts={counts}
          onQuantityChange={onCountChange}
          disabled={section.disabled}
        />
      }
    />
  );
}

export interface AddOnsSectionProps extends Omit<CatalogueSectionProps, "title" | "hint"> {
  addOns: CatalogueAddOn[];
  quantities: AddOnQuantityRowsProps["quantities"];
  onQuantityChange: (id: string, quantity: number) => void;
}

export function AddOnsSection({
  addOns,
  quantities,
  onQuantityChange,
  ...section
}: AddOnsSectionProps) {
  return (
    <CatalogueSection
      {...section}
      kind="addOn"
      title="Add-ons"
      hint="Optional extras."
      rows={
        <AddOnQuantityRows
          addOns={addOns}
          addOnIds={section.choice.value}
          quantities={quantities}
          onQuantityChange={onQuantityChange}
          disabled={section.disabled}
        />
      }
    />
  );
}
