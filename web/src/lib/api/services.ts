// The rate card's packages and rental tiers (services) and its extras (add-ons).
import { getJson, send, sendJson } from "./json";
import { nonBlank, path } from "./query";
import type { ServiceRecord } from "./records";

export interface Service extends ServiceRecord {
  name: string;
  basePrice: number;
  description?: string | null;
  durationMinutes?: number | null;
  isAllDay?: boolean;
  sortOrder?: number;
  isActive?: boolean;
  /** "rental" for a space tier, else absent. */
  kind?: string;
  resourceName?: string | null;
  resourceKind?: string | null;
  tierLabel?: string | null;
  includedHeadcount?: number | null;
  maxHeadcount?: number | null;
}

export interface AddOn extends ServiceRecord {
  name: string;
  price: number;
}

export function listServices(): Promise<Service[]> {
  return getJson<Service[]>("/services?limit=100");
}

export interface ServiceInput {
  name: string;
  basePrice: number;
  description?: string | null;
  durationMinutes?: number | null;
  isAllDay?: boolean;
  sortOrder?: number;
}

export function createService(input: ServiceInput): Promise<Service> {
  return sendJson<Service>("POST", "/services", {
    name: input.name,
    basePrice: input.basePrice,
    description: nonBlank(input.description),
    durationMinutes: input.durationMinutes,
    isAllDay: input.isAllDay,
    sortOrder: input.sortOrder,
  });
}

export async function updateService(
  serviceId: string,
  changes: Omit<ServiceInput, "sortOrder">,
): Promise<Service> {
  return sendJson<Service>("PATCH", path`/services/${serviceId}`, {
    name: changes.name,
    basePrice: changes.basePrice,
    description: changes.description,
    durationMinutes: changes.durationMinutes,
    isAllDay: changes.isAllDay,
  });
}

export async function deleteService(serviceId: string): Promise<void> {
  return send("DELETE", path`/services/${serviceId}`);
}

export function listAddOns(): Promise<AddOn[]> {
  return getJson<AddOn[]>("/add-ons");
}

export function createAddOn(name: string, price: number): Promise<AddOn> {
  return sendJson<AddOn>("POST", "/add-ons", { name, price });
}

export async function updateAddOn(addOnId: string, name: string, price: number): Promise<AddOn> {
  return sendJson<AddOn>("PATCH", path`/add-ons/${addOnId}`, { name, price });
}

export async function deleteAddOn(addOnId: string): Promise<void> {
  return send("DELETE", path`/add-ons/${addOnId}`);
}
