import { buildQuery, searchParam } from "./query";
import { getJson } from "./json";
import type { Booking, Client } from "./records";

export interface Paging {
  limit?: number;
  skip?: number;
}

export function listClients(paging: Paging = {}): Promise<Client[]> {
  return getJson<Client[]>(`/clients${buildQuery({ limit: paging.limit, skip: paging.skip })}`);
}

export function getClient(clientId: string): Promise<Client> {
  return getJson<Client>(`/clients/${clientId}`);
}

export interface ClientBookingsQuery extends Paging {
  search?: string;
}

export function listClientBookings(
  clientId: string,
  query: ClientBookingsQuery = {},
): Promise<Booking[]> {
  const params = buildQuery({ limit: query.limit, skip: query.skip, q: searchParam(query.search) });
  return getJson<Booking[]>(`/clients/${clientId}/bookings${params}`);
}

export function listClientBookingsPage(
  clientId: string,
  query: ClientBookingsQuery = {},
): Promise<Booking[]> {
  return listClientBookings(clientId, { ...query, limit: query.limit ?? 50 });
}
