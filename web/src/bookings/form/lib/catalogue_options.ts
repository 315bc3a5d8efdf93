// The rows the packages and add-ons pickers offer: a name, what a package takes, and a price when
// there is one to show.
import { formatAmount } from "../../../ui";
import { formatDuration } from "../../lib";
import type { CatalogueAddOn, CatalogueService } from "./form_model";

export interface CatalogueOption {
  id: string;
  name: string;
  meta?: string;
  trailing?: string;
}

/** A price worth showing beside the name; free items show none. */
export function pricedTrailing(price: number | null | undefined): string | undefined {
  return (price ?? 0) > 0 ? formatAmount(price ?? 0) : undefined;
}

/** The line under a package's name: all day, its length, or else its description. */
export function serviceMeta(service: CatalogueService, event: boolean): string | undefined {
  if (service.isAllDay === true) return "All day";
  if (service.durationMinutes && service.durationMinutes > 0)
    return formatDuration(service.durationMinutes);
  if (event) return "No duration set yet";
  return service.description?.trim() || undefined;
}

/** Packages (a studio event's space tiers); `meta` adds the line under each name. */
export function serviceOptions(
  services: CatalogueService[],
  meta?: { event: boolean },
): CatalogueOption[] {
  return services.map((service) => ({
    id: service._id,
    name: service.name,
    ...(meta ? { meta: serviceMeta(service, meta.event) } : {}),
    trailing: pricedTrailing(service.basePrice),
  }));
}

export function addOnOptions(addOns: CatalogueAddOn[]): CatalogueOption[] {
  return addOns.map((addOn) => ({
    id: addOn._id,
    name: addOn.name,
    trailing: pricedTrailing(addOn.price),
  }));
}
