// The Clients tab: search, count line, the list, and its empty and loading states.
import type { Client } from "../../lib";
import { EmptyState, UsersIcon } from "../../ui";
import { clientsCountLine } from "../lib/clients";
import { ClientList } from "./client_list";
import { SearchRow } from "./search_row";
import { PlaceholderRows } from "./placeholder_rows";

export interface ClientsTabProps {
  clients: Client[];
  search: string;
  onSearch: (value: string) => void;
  loading: boolean;
  /** The load error, when nothing else explains an empty list. */
  error: string | null;
  onOpen: (client: Client) => void;
  onNewClient: () => void;
}

export function ClientsTab({
  clients,
  search,
  onSearch,
  loading,
  error,
  onOpen,
  onNewClient,
}: ClientsTabProps) {
  const searching = search.trim() !== "";
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-2">
      <div className="px-6">
        <SearchRow
          value={search}
          onChange={onSearch}
          placeholder="Search clients…"
          label="Search clients"
          countLine={clientsCountLine({ loading, shown: clients.length, searching })}
        />
      </div>
      {clients.length > 0 ? (
        <ClientList clients={clients} onOpen={onOpen} />
      ) : loading ? (
        <PlaceholderRows height={56} />
      ) : (
        <EmptyState
          className="flex-1"
          icon={<UsersIcon className="h-6 w-6" />}
          title={searching ? "No matches" : "No clients yet"}
          description={
            error ??
            (searching
              ? "Try a different search term."
              : "Clients appear here when you create bookings, or add them with New client.")
          }
          actionLabel={searching ? undefined : "New client"}
          onAction={searching ? undefined : onNewClient}
        />
      )}
    </div>
  );
}
