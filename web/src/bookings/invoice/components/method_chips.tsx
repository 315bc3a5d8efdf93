// The payment method as three chips, "Internet Banking" first.
import { Chip } from "../../../ui";
import { PAYMENT_METHOD_OPTIONS, type PaymentMethod } from "./payment_methods";

export function MethodChips({
  value,
  onChange,
  disabled,
}: {
  value: PaymentMethod;
  onChange: (method: PaymentMethod) => void;
  disabled?: boolean;
}) {
  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-[12px] font-medium text-nobra-gray-300">Method</span>
      <div className="flex flex-wrap gap-2" role="group" aria-label="Method">
        {PAYMENT_METHOD_OPTIONS.map((option) => (
          <Chip
            key={option.value}
            selected={value === option.value}
            disabled={disabled}
            onClick={() => onChange(option.value)}
          >
            {option.label}
          </Chip>
        ))}
      </div>
    </div>
  );
}
