// The booking's tax: its name and rate, with a hint against the studio's default and a button
// that makes the typed tax the default.
import { useState } from "react";
import { updateTaxSettings } from "../../../lib";
import { messageOr } from "../lib/error_message";
import { Button, fieldBoxClass } from "../../../ui";
import { cleanVatRateInput, differsFromStudioTax, parseVatRate } from "../lib/tax_rate";

export interface VatRateFieldProps {
  rate: string;
  label: string;
  onRateChange: (rate: string) => void;
  onLabelChange: (label: string) => void;
  studioRate: number;
  studioLabel: string;
  canSetDefault?: boolean;
  onDefaultSaved?: () => void;
  disabled?: boolean;
}

export function VatRateField({
  rate,
  label,
  onRateChange,
  onLabelChange,
  studioRate,
  studioLabel,
  canSetDefault = true,
  onDefaultSaved,
  disabled = false,
}: VatRateFieldProps) {
  const [saving, setSaving] = useState(false);
  const [notice, setNotice] = useState<{ text: string; error: boolean } | null>(null);
  const parsed = parseVatRate(rate);
  const invalid = parsed === null;
  const differs = !invalid && differsFromStudioTax(parsed, label, studioRate, studioLabel);

  const saveDefault = async () => {
    if (parsed === null) return;
    setSaving(true);
    setNotice(null);
    try {
      await updateTaxSettings({ vat_rate: parsed, tax_label: label.trim() || "VAT" });
      setNotice({ text: "Saved as your default tax", error: false });
      onDefaultSaved?.();
    } catch (error) {
      setNotice({ text: messageOr(error, "Couldn't save the default"), error: true });
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="flex flex-col gap-1.5">
      <div className="flex items-center gap-2">
        <span className="w-10 text-[12px] font-medium text-nobra-gray-300">Tax</span>
        <div className="min-w-0 flex-1">
          <div className={fieldBoxClass(false)}>
            <input
              aria-label="Tax name"
              placeholder="VAT"
              maxLength={40}
              value={label}
              disabled={disabled}
              onChange={(event) => {
                setNotice(null);
                onLabelChange(event.target.value);
              }}
              className="h-8 min-w-0 flex-1 bg-transparent text-[13px] outline-none placeholder:text-nobra-gray-500"
            />
          </div>
        </div>
        <div className="w-24 shrink-0">
          <div className={fieldBoxClass(invalid)}>
            <input
              aria-label="Tax rate in percent"
              inputMode="decimal"
              placeholder="0"
              value={rate}
              disabled={disabled}
              onChange={(event) => {
                setNotice(null);
                onRateChange(cleanVatRateInput(event.target.value));
              }}
              className="h-8 min-w-0 flex-1 bg-transparent text-right text-[13px] tabular-nums outline-none placeholder:text-nobra-gray-500"
            />
            <span className="text-[12px] text-nobra-gray-500">%</span>
          </div>
        </div>
      </div>
      {invalid ? (
        <p className="text-[11px] text-nobra-red">Enter a rate from 0 to 100.</p>
      ) : notice ? (
        <p className={`text-[11px] ${notice.error ? "text-nobra-red" : "text-nobra-green"}`}>
          {notice.text}
        </p>
      ) : differs ? (
        <div className="flex flex-wrap items-center gap-2 text-[11px] text-nobra-gray-500">
          <span>
            Just this booking — your default is {studioLabel || "VAT"} {studioRate}%.
          </span>
          {canSetDefault && (
            <Button
              size="sm"
              variant="ghost"
              loading={saving}
              loadingText="Saving…"
              onClick={saveDefault}
            >
              Make this my default
            </Button>
          )}
        </div>
      ) : (
        <p className="text-[11px] text-nobra-gray-500">
          From your tax settings — change it here for just this booking.
        </p>
      )}
    </div>
  );
}
