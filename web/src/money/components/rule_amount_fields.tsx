// How much a rule moves (a fixed amount or a share of the payment) and on which payments.
import { MoneyInput, OptionCard, TextField } from "../../ui";
import {
  cleanPercentText,
  type AllocationAmountType,
  type AllocationTrigger,
} from "../lib/allocation";

export interface RuleAmountFieldsProps {
  type: AllocationAmountType;
  onTypeChange: (type: AllocationAmountType) => void;
  text: string;
  onTextChange: (text: string) => void;
  trigger: AllocationTrigger;
  onTriggerChange: (trigger: AllocationTrigger) => void;
  error: string | null;
  example: string | null;
}

export function RuleAmountFields(props: RuleAmountFieldsProps) {
  const switchType = (type: AllocationAmountType) => {
    if (type === props.type) return;
    props.onTypeChange(type);
    props.onTextChange("");
  };
  return (
    <div className="flex flex-col gap-3">
      <div className="grid grid-cols-2 gap-2">
        <OptionCard
          title="Fixed"
          description="Same amount every time"
          selected={props.type === "fixed"}
          onSelect={() => switchType("fixed")}
        />
        <OptionCard
          title="Percentage"
          description="A share of the payment"
          selected={props.type === "percentage"}
          onSelect={() => switchType("percentage")}
        />
      </div>
      {props.type === "fixed" ? (
        <MoneyInput
          label="Amount"
          id="rule-amount"
          value={props.text}
          onChange={props.onTextChange}
        />
      ) : (
        <TextField
          label="Percentage"
          inputMode="decimal"
          placeholder="e.g. 20"
          value={props.text}
          trailing={<span className="text-[13px] text-nobra-gray-400">%</span>}
          error={props.error ?? undefined}
          data-testid="rule-percentage"
          onChange={(e) => props.onTextChange(cleanPercentText(e.target.value))}
        />
      )}
      <div className="grid grid-cols-2 gap-2">
        <OptionCard
          title="First payment"
          description="Once, on the first payment"
          selected={props.trigger === "first_payment"}
          onSelect={() => props.onTriggerChange("first_payment")}
        />
        <OptionCard
          title="Every payment"
          description="Every time a payment comes in"
          selected={props.trigger === "every_payment"}
          onSelect={() => props.onTriggerChange("every_payment")}
        />
      </div>
      {props.example && (
        <p
          className="rounded-button bg-nobra-overlay px-3 py-2 text-[12px] text-nobra-gray-300"
          data-testid="rule-example"
        >
          {props.example}
        </p>
      )}
    </div>
  );
}

export function ruleEntry(type: AllocationAmountType, text: string): number | null {
  if (text.trim() === "") return null;
  const value = Number(type === "fixed" ? text.replace(/,/g, "") : text);
  return Number.isFinite(value) ? value : null;
}
