// The create form's live summary: rule lines, invoice total, discount, tax, deposit and the
// payment plan. Every figure comes from the form's quote.
import type { ReactNode } from "react";
import { Button, Chip, formatAmount, MoneyInput, Switch } from "../../../ui";
import { planFromDepositPercent, type QuoteRuleKind } from "../../lib";
import type { CreateFormState, FormFigures } from "../lib/form_model";
import { InstallmentsEditor } from "./installments_editor";
import { PricingRuleLines } from "./pricing_rule_lines";
import { VatRateField } from "./vat_rate_field";

const DISCOUNT_PRESETS = [0, 5, 10, 25];
const DEPOSIT_PRESETS = [0, 25, 50, 75, 100];

export interface SummarySectionProps {
  state: CreateFormState;
  figures: FormFigures;
  update: (changes: Partial<CreateFormState>) => void;
  showDiscountAmount: boolean;
  onShowDiscountAmount: (show: boolean) => void;
  showDepositAmount: boolean;
  onShowDepositAmount: (show: boolean) => void;
  studioRate: number;
  studioLabel: string;
  canSetDefaultTax: boolean;
  onDefaultTaxSaved: () => void;
  paymentsConfigured: boolean | null;
  onDismissKind: (kind: QuoteRuleKind) => void;
  disabled?: boolean;
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex items-baseline justify-between gap-2">
      <span className="text-[12px] font-medium text-nobra-gray-300">{label}</span>
      <span className="text-[13px] tabular-nums">{children}</span>
    </div>
  );
}

function presetLabel(percent: number) {
  return percent === 0 ? "None" : `${percent}%`;
}

export function SummarySection({
  state,
  figures,
  update,
  showDiscountAmount,
  onShowDiscountAmount,
  showDepositAmount,
  onShowDepositAmount,
  studioRate,
  studioLabel,
  canSetDefaultTax,
  onDefaultTaxSaved,
  paymentsConfigured,
  onDismissKind,
  disabled = false,
}: SummarySectionProps) {
  const { quote } = figures;
  const total = quote.invoiceTotal;
  const deposit = quote.depositAmount;
  const typedDiscount = Number(state.fixedDiscount.replace(/,/g, "")) || 0;
  const typedDeposit = Number(state.fixedDeposit.replace(/,/g, "")) || 0;
  const taxNote =
    quote.vatAmount > 0
      ? ` (incl. ${figures.taxLabel}${figures.taxRate > 0 ? ` ${figures.taxRate}%` : ""})`
      : "";

  return (
    <div className="flex flex-col gap-4" data-testid="booking-summary">
      {total > 0 && paymentsConfigured === false && (
        <p className="rounded-[10px] bg-nobra-yellow-soft px-3 py-2 text-[12px] text-nobra-yellow">
          <strong>Payments aren't set up yet.</strong> Clients won't see how to pay you — add your
          payment details in Studio Settings → Payments &amp; payouts before sharing this invoice.
        </p>
      )}
      {total > 0 && (
        <div className="flex flex-col gap-2">
          <PricingRuleLines
            lines={figures.pricedLines}
            unpriced={[]}
            studioRates={state.studioRates}
            onDismiss={onDismissKind}
            disabled={disabled}
          />
          <div className="flex items-baseline justify-between gap-2 rounded-[12px] bg-nobra-primary-soft px-3 py-2.5">
            <span className="text-[13px] font-semibold text-nobra-fg">Invoice total{taxNote}</span>
            <span data-testid="summary-total" className="text-[17px] font-semibold tabular-nums">
              {formatAmount(total)}
            </span>
          </div>
        </div>
      )}

      <div className="flex flex-col gap-2">
        <Row label="Discount">
          <span
            data-testid="summary-discount"
            className={quote.discountAmount > 0 ? "text-nobra-red" : "text-nobra-gray-400"}
          >
            {quote.discountAmount > 0 ? `−${formatAmount(quote.discountAmount)}` : "None"}
          </span>
        </Row>
        {showDiscountAmount ? (
          <div className="flex flex-col gap-1">
            <div className="flex items-end gap-2">
              <MoneyInput
                className="flex-1"
                value={state.fixedDiscount}
                disabled={disabled}
                onChange={(text) =>
                  update(
                    text.trim() !== ""
                      ? { fixedDiscount: text, discountPercent: 0 }
                      : { fixedDiscount: text },
                  )
                }
              />
              <Button
                size="sm"
                variant="ghost"
                disabled={disabled}
                onClick={() => onShowDiscountAmount(false)}
              >
                Use % preset
              </Button>
            </div>
            {quote.subtotal > 0 && typedDiscount > quote.subtotal && (
              <p className="text-[11px] text-nobra-gray-500">
                Capped at {formatAmount(quote.subtotal)} — can't discount more than the subtotal.
              </p>
            )}
          </div>
        ) : (
          <div className="flex flex-wrap gap-1.5" role="group" aria-label="Discount presets">
            {DISCOUNT_PRESETS.map((percent) => (
              <Chip
                key={percent}
                disabled={disabled}
                selected={state.fixedDiscount.trim() === "" && state.discountPercent === percent}
                onClick={() => update({ discountPercent: percent, fixedDiscount: "" })}
              >
                {presetLabel(percent)}
              </Chip>
            ))}
            <Chip disabled={disabled} onClick={() => onShowDiscountAmount(true)}>
              Custom
            </Chip>
          </div>
        )}
      </div>

      <VatRateField
        rate={state.vatRateText ?? String(studioRate)}
        label={state.taxLabelText ?? studioLabel}
        onRateChange={(rate) => update({ vatRateText: rate })}
        onLabelChange={(label) => update({ taxLabelText: label })}
        studioRate={studioRate}
        studioLabel={studioLabel}
        canSetDefault={canSetDefaultTax}
        onDefaultSaved={onDefaultTaxSaved}
        disabled={disabled}
      />

      <div className="flex flex-col gap-2">
        <Row label="Deposit due now">
          <span data-testid="summary-deposit">
            {state.planOn
              ? "Set by the plan below"
              : deposit > 0
                ? formatAmount(deposit)
                : total > 0
                  ? "None"
                  : ""}
          </span>
        </Row>
        {!state.planOn && total > 0 && deposit === 0 && (
          <p className="text-[11px] text-nobra-gray-500">Full amount is invoiced at once</p>
        )}
        {!state.planOn &&
          (showDepositAmount ? (
            <div className="flex flex-col gap-1">
              <div className="flex items-end gap-2">
                <MoneyInput
                  className="flex-1"
                  value={state.fixedDeposit}
                  disabled={disabled}
                  onChange={(text) => update({ fixedDeposit: text })}
                />
                <Button
                  size="sm"
                  variant="ghost"
                  disabled={disabled}
                  onClick={() => onShowDepositAmount(false)}
                >
                  Use % preset
                </Button>
              </div>
              {total > 0 && typedDeposit > total && (
                <p className="text-[11px] text-nobra-gray-500">
                  Capped at {formatAmount(total)} — can't be more than the invoice total.
                </p>
              )}
            </div>
          ) : (
            <div className="flex flex-wrap gap-1.5" role="group" aria-label="Deposit presets">
              {DEPOSIT_PRESETS.map((percent) => (
                <Chip
                  key={percent}
                  disabled={disabled}
                  selected={state.fixedDeposit.trim() === "" && state.depositPercent === percent}
                  onClick={() => update({ depositPercent: percent, fixedDeposit: "" })}
                >
                  {presetLabel(percent)}
                </Chip>
              ))}
              <Chip disabled={disabled} onClick={() => onShowDepositAmount(true)}>
                Custom
              </Chip>
            </div>
          ))}
        {!state.planOn && deposit > 0 && deposit < total && (
          <p className="text-[11px] text-nobra-gray-400 tabular-nums" data-testid="summary-split">
            {formatAmount(deposit)} now · {formatAmount(figures.balanceLater)} later
          </p>
        )}
      </div>

      {figures.showInstallments && (
        <div className="flex flex-col gap-3 rounded-[12px] bg-nobra-overlay p-3 ring-1 ring-nobra-border">
          <div className="flex items-center gap-2">
            <span className="flex-1 text-[13px] font-medium">Split into installments</span>
            <Switch
              aria-label="Split into installments"
              checked={state.planOn}
              disabled={disabled}
              onChange={(on) =>
                update(
                  on && state.planRows.length === 0
                    ? { planOn: true, planRows: planFromDepositPercent(state.depositPercent, null) }
                    : { planOn: on },
                )
              }
            />
          </div>
          {(state.planOn || (deposit > 0 && deposit < total)) && (
            <p className="text-[11px] text-nobra-gray-500">
              {state.planOn
                ? "Each row keeps its share of the total, so amounts adjust if the total changes."
                : "Off means a deposit now and the balance later."}
            </p>
          )}
          {state.planOn && (
            <InstallmentsEditor
              rows={state.planRows}
              onChange={(rows) => update({ planRows: rows })}
              total={total}
              disabled={disabled}
            />
          )}
        </div>
      )}
    </div>
  );
}
