// The cached booking and client lists.
import { useMemo } from "react";
import {
  fetchAllClientBookings,
  fetchClientsList,
  fetchOwnBookings,
  fetchSharedBookings,
  peekAllClientBookings,
  peekClientsList,
  peekOwnBookings,
  peekSharedBookings,
  setClientBookings,
  setClientsList,
  setOwnBookings,
  setSharedBookings,
  type Booking,
  type Client,
} from "../../lib";
import { useCachedList, type CachedListSource } from "./use_cached_list";

export interface BookingListState {
  bookings: Booking[];
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

export interface ClientListState {
  clients: Client[];
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

const ownSource: CachedListSource<Booking> = {
  peek: () => peekOwnBookings(),
  fetch: () => fetchOwnBookings(),
  set: (list) => setOwnBookings(list),
};

const sharedSource: CachedListSource<Booking> = {
  peek: () => peekSharedBookings(),
  fetch: () => fetchSharedBookings(),
  set: (list) => setSharedBookings(list),
};

const clientsSource: CachedListSource<Client> = {
  peek: () => peekClientsList(),
  fetch: () => fetchClientsList(),
  set: (list) => setClientsList(list),
};

function asBookings({
  list,
  ...rest
}: ReturnType<typeof useCachedList<Booking>>): BookingListState {
  return { bookings: list, ...rest };
}

/** The user's own bookings. */
export function useBookings(enabled = true): BookingListState {
  return asBookings(useCachedList(enabled ? "own" : "", ownSource, "Failed to load bookings"));
}

/** Bookings other studios shared with the user. */
export function useSharedBookings(enabled = true): BookingListState {
  return asBookings(
    useCachedList(enabled ? "shared" : "", sharedSource, "Failed to load shared bookings"),
  );
}

export function useClients(): ClientListState {
  const { list, ...rest } = useCachedList("clients", clientsSource, "Failed to load clients");
  return { clients: list, ...rest };
}

/** Every booking of one client (an empty id: none). */
export function useClientBookings(clientId: string): BookingListState {
  const source = useMemo<CachedListSource<Booking>>(
    () => ({
      peek: () => peekAllClientBookings(clientId),
      fetch: () => fetchAllClientBookings(clientId),
      set: (list) => setClientBookings(clientId, list),
    }),
    [clientId],
  );
  return asBookings(
    useCachedList(clientId, source, "Failed to load bookings", { emptyOnSwitch: true }),
  );
}
