// The "Tax" section: the tax label and rate, and how part hours of overtime are billed.
import { Button, OptionCard, TextField, useToast } from "../../ui";
import { useTaxSettingsForm } from "../hooks/use_tax_settings_form";
import { sanitizeRateText, type OvertimeRounding } from "../lib";

const ROUNDINGS: { value: OvertimeRounding; title: string; detail: string; example: string }[] = [
  {
    value: "up",
    title: "Round up",
    detail: "Any part of an hour bills a full hour",
    example: "a full hour",
  },
  {
    value: "exact",
    title: "Charge exact",
    detail: "Bills only the time used",
    example: "half an hour",
  },
];

export function TaxSettingsCard() {
  const { showToast } = useToast();
  const { form, isLoading, isSaving, setForm, save } = useTaxSettingsForm(showToast);

  if (isLoading) {
    return (
      <div className="mx-auto flex w-full max-w-[560px] flex-col gap-3" aria-busy="true">
        <div className="h-24 animate-pulse rounded-card bg-nobra-overlay" />
        <div className="h-24 animate-pulse rounded-card bg-nobra-overlay" />
      </div>
    );
  }
  if (!form) {
    // Nothing was read, so nothing may be saved over the stored settings.
    return (
      <div className="mx-auto w-full max-w-[560px]" data-testid="tax-settings-unavailable">
        <Button disabled>Save tax settings</Button>
      </div>
    );
  }

  const example = ROUNDINGS.find((r) => r.value === form.overtimeRounding)?.example;
  return (
    <div className="mx-auto flex w-full max-w-[560px] flex-col gap-4">
      <p className="text-[12px] text-nobra-gray-400">
        When the rate is above 0, tax is added to every booking and shown on client invoices.
        Discounts reduce the subtotal first; tax is calculated on what remains.
      </p>
      <div className="grid grid-cols-2 gap-3">
        <TextField
          label="Tax label"
          placeholder="VAT"
          value={form.taxLabel}
          onChange={(event) => setForm({ taxLabel: event.target.value })}
        />
        <TextField
          label="Rate (%)"
          placeholder="7.5"
          inputMode="decimal"
          hint="Set to 0 to disable tax."
          value={form.vatRate}
          onChange={(event) => setForm({ vatRate: sanitizeRateText(event.target.value) })}
        />
      </div>
      <fieldset className="flex flex-col gap-2">
        <legend className="mb-1 text-[13px] font-medium">Overtime — part hours</legend>
        {form.unknownRounding !== null && (
          <p className="text-[12px] text-nobra-yellow" role="note">
            Your account bills part hours as “{form.unknownRounding}”, which this page cannot show.
            It stays as it is unless you pick one below.
          </p>
        )}
        <div className="grid grid-cols-2 gap-2">
          {ROUNDINGS.map((rounding) => (
            <OptionCard
              key={rounding.value}
              selected={form.overtimeRounding === rounding.value && form.unknownRounding === null}
              title={rounding.title}
              description={rounding.detail}
              onSelect={() => setForm({ overtimeRounding: rounding.value, unknownRounding: null })}
            />
          ))}
        </div>
        <p className="text-[12px] text-nobra-gray-400">
          A 3hr package booked 3½hrs charges {example} of overtime.
        </p>
      </fieldset>
      <Button
        disabled={isSaving}
        loading={isSaving}
        loadingText="Saving…"
        onClick={() => void save()}
      >
        Save tax settings
      </Button>
    </div>
  );
}
