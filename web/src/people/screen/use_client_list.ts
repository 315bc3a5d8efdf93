// The service's clients for the Clients tab, read and written under the key of the query
// {limit 100} and the key without a query.
import { useCallback, useEffect, useState } from "react";
import { fetchClientsList, peekClientsList, setClientsList, type Client } from "../../lib";
import { useToast, errorText } from "../../ui";

const QUERY = { limit: 100 };

const cached = () => peekClientsList(QUERY) ?? peekClientsList();

export interface ClientListState {
  clients: Client[];
  loading: boolean;
  error: string | null;
  /** Loads the clients again; the failure's message, or null when they loaded. */
  reload: () => Promise<string | null>;
  setClients: (change: (clients: Client[]) => Client[]) => void;
}

function keep(clients: Client[]) {
  setClientsList(clients, QUERY);
  setClientsList(clients);
}

/** `hasDerived`: bookings already give clients to show, so a failure needs no toast. */
export function useClientList(enabled: boolean, hasDerived: boolean): ClientListState {
  const { showToast } = useToast();
  const [clients, setClientState] = useState<Client[]>(() => cached() ?? []);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const reload = useCallback(async (): Promise<string | null> => {
    setLoading(true);
    try {
      const loaded = await fetchClientsList(QUERY);
      keep(loaded);
      setClientState(loaded);
      setError(null);
      return null;
    } catch (failure) {
      const message = errorText(failure, "Could not load clients");
      setError(message);
      const stale = cached();
      setClientState(stale ?? []);
      if (!hasDerived) showToast(message, "error");
      return message;
    } finally {
      setLoading(false);
    }
  }, [hasDerived, showToast]);

  useEffect(() => {
    if (!enabled) return;
    const stale = cached();
    if (stale) setClientState(stale);
    void reload();
    // Entering the tab loads once; later loads are asked for.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [enabled]);

  const setClients = useCallback((change: (clients: Client[]) => Client[]) => {
    setClientState((now) => {
      const next = change(now);
      keep(next);
      return next;
    });
  }, []);

  return { clients, loading, error, reload, setClients };
}
