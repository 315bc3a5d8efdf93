import { buildQuery, nonBlank, path, searchParam, withoutAt } from "./query";
import { getJson, send, sendJson } from "./json";
import type { Booking } from "./bookings";
import type { ServiceRecord } from "./records";

export interface Client extends ServiceRecord {
  name?: string;
  email?: string | null;
  phone?: string | null;
  /** Without the leading "@". */
  instagramHandle?: string | null;
  avatarUrl?: string | null;
  channel?: string | null;
  totalRevenue?: number;
  outstanding?: number;
  isShared?: boolean;
  is_shared?: boolean;
}

export interface Paging {
  limit?: number;
  skip?: number;
}

export function listClients(paging: Paging = {}): Promise<Client[]> {
  return getJson<Client[]>(`/clients${buildQuery({ limit: paging.limit, skip: paging.skip })}`);
}

export async function getClient(clientId: string): Promise<Client> {
  return getJson<Client>(path`/clients/${clientId}`);
}

export interface NewClient {
  name: string;
  email?: string | null;
  phone?: string | null;
  /** Set when the client is made from a lead. */
  instagramHandle?: string | null;
}

export function createClient(input: NewClient): Promise<Client> {
  const handle = nonBlank(input.instagramHandle);
  return sendJson<Client>("POST", "/clients", {
    name: input.name,
    email: nonBlank(input.email),
    phone: nonBlank(input.phone),
    instagramHandle: handle === undefined ? undefined : withoutAt(handle),
  });
}

export interface ClientChanges {
  name: string;
  email?: string | null;
  phone?: string | null;
  instagramHandle?: string | null;
}

/** A cleared field goes as null, so the service clears it too. */
export async function updateClient(clientId: string, changes: ClientChanges): Promise<Client> {
  const handle = nonBlank(changes.instagramHandle);
  return sendJson<Client>("PATCH", path`/clients/${clientId}`, {
    name: changes.name,
    email: nonBlank(changes.email) ?? null,
    phone: nonBlank(changes.phone) ?? null,
    instagramHandle: handle === undefined ? null : withoutAt(handle),
  });
}

export async function deleteClient(clientId: string): Promise<void> {
  return send("DELETE", path`/clients/${clientId}`);
}

export interface ClientBookingsQuery extends Paging {
  search?: string;
}

export async function listClientBookings(
  clientId: string,
  query: ClientBookingsQuery = {},
): Promise<Booking[]> {
  const params = buildQuery({ limit: query.limit, skip: query.skip, q: searchParam(query.search) });
  return getJson<Booking[]>(path`/clients/${clientId}/bookings` + params);
}

export function listClientBookingsPage(
  clientId: string,
  query: ClientBookingsQuery = {},
): Promise<Booking[]> {
  return listClientBookings(clientId, { ...query, limit: query.limit ?? 50 });
}
