// Quantity rows under the chosen packages and add-ons: unit price, stepper and line amount.
import { formatAmount, Stepper } from "../../../ui";
import { roundMoney, type AddOnQuantity } from "../../lib";
import type { CatalogueAddOn, CatalogueService } from "../lib/form_model";

export interface QuantityItem {
  _id: string;
  name: string;
  price: number;
}

export interface QuantityRowsProps {
  items: QuantityItem[];
  quantityFor: (id: string) => number;
  onQuantityChange: (id: string, quantity: number) => void;
  disabled?: boolean;
  ruleSourced?: (id: string) => boolean;
  allowFractional?: boolean;
}

export function QuantityRows({
  items,
  quantityFor,
  onQuantityChange,
  disabled = false,
  ruleSourced,
  allowFractional = false,
}: QuantityRowsProps) {
  if (items.length === 0) return null;
  return (
    <ul className="flex flex-col gap-1.5">
      {items.map((item) => {
        const quantity = quantityFor(item._id);
        let unitText = formatAmount(item.price);
        if (quantity > 1) unitText += " each";
        if (ruleSourced?.(item._id)) unitText += " · from your rate card";
        return (
          <li
            key={item._id}
            className="flex items-center gap-3 rounded-[10px] bg-nobra-overlay px-3 py-2 ring-1 ring-nobra-border"
          >
            <div className="min-w-0 flex-1">
              <p className="truncate text-[13px] text-nobra-fg">{item.name}</p>
              <p className="text-[11px] text-nobra-gray-500">{unitText}</p>
            </div>
            <Stepper
              value={quantity}
              onChange={(next) => onQuantityChange(item._id, next)}
              label={`Quantity of ${item.name}`}
              min={1}
              max={999}
              allowFractional={allowFractional}
              disabled={disabled}
            />
            <span className="w-20 text-right text-[13px] font-medium text-nobra-fg tabular-nums">
              {formatAmount(roundMoney(item.price * quantity))}
            </span>
          </li>
        );
      })}
    </ul>
  );
}

export interface AddOnQuantityRowsProps {
  addOns: CatalogueAddOn[];
  addOnIds: string[];
  quantities: AddOnQuantity[];
  onQuantityChange: (id: string, quantity: number) => void;
  disabled?: boolean;
}

export function AddOnQuantityRows({
  addOns,
  addOnIds,
  quantities,
  onQuantityChange,
  disabled,
}: AddOnQuantityRowsProps) {
  const byId = new Map(addOns.map((addOn) => [addOn._id, addOn]));
  const items = addOnIds.flatMap((id) => {
    const addOn = byId.get(id);
    return addOn ? [{ _id: id, name: addOn.name, price: addOn.price ?? 0 }] : [];
  });
  const entry = (id: string) => quantities.find((item) => item.addOnId === id);
  return (
    <QuantityRows
      items={items}
      quantityFor={(id) => entry(id)?.quantity ?? 1}
      onQuantityChange={onQuantityChange}
      disabled={disabled}
      ruleSourced={(id) => entry(id)?.source === "rule"}
      allowFractional
    />
  );
}

export interface ServiceQuantityRowsProps {
  services: CatalogueService[];
  serviceIds: string[];
  counts: Record<string, number>;
  onQuantityChange: (id: string, quantity: number) => void;
  disabled?: boolean;
}

export function ServiceQuantityRows({
  services,
  serviceIds,
  counts,
  onQuantityChange,
  disabled,
}: ServiceQuantityRowsProps) {
  const chosen = new Set(serviceIds);
  const items = services
    .filter((service) => chosen.has(service._id))
    .map((service) => ({ _id: service._id, name: service.name, price: service.basePrice ?? 0 }));
  return (
    <QuantityRows
      items={items}
      quantityFor={(id) => Math.trunc(counts[id] ?? 0) || 1}
      onQuantityChange={onQuantityChange}
      disabled={disabled}
    />
  );
}
