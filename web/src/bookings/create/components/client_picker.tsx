// Picks the booking's client from the roster, keeps a typed name as a new client's name, and
// creates a client on the spot.
import { useEffect, useRef, useState } from "react";
import { createClient, createMembershipClient, resolveMediaUrl, type Client } from "../../../lib";
import {
  ActionDialog,
  AlertBanner,
  Avatar,
  DropdownPortal,
  matchesSearch,
  PickerEmpty,
  PickerRow,
  PlusIcon,
  RefreshIcon,
  TextField,
  UsersIcon,
  joinClassNames,
  usePickerState,
  useToast,
} from "../../../ui";
import { messageOr } from "../../form/lib/error_message";

export function ClientAvatar({ client, size = "sm" }: { client: Client; size?: "sm" | "md" }) {
  const sizeClass = size === "md" ? "h-7 w-7 text-[11px]" : "h-5 w-5 text-[10px]";
  return (
    <Avatar
      name={client.name ?? ""}
      src={resolveMediaUrl(client.avatarUrl) ?? null}
      className={joinClassNames(sizeClass, "bg-nobra-primary-soft text-nobra-primary")}
    />
  );
}

export interface NewClientInlineDialogProps {
  open: boolean;
  initialName?: string;
  onCreated: (client: Client, forStudio: boolean) => void;
  onClose: () => void;
  studioMembershipId?: string | null;
  /** The other studio's name, for the toast when the client is made there. */
  studioName?: string | null;
}

export function NewClientInlineDialog({
  open,
  initialName = "",
  onCreated,
  onClose,
  studioMembershipId,
  studioName,
}: NewClientInlineDialogProps) {
  const { showToast } = useToast();
  const [name, setName] = useState(initialName);
  const [email, setEmail] = useState("");
  const [phone, setPhone] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!open) return;
    setName(initialName);
    setEmail("");
    setPhone("");
    setError(null);
  }, [open, initialName]);

  const create = async () => {
    const trimmed = name.trim();
    if (trimmed === "") {
      setError("Enter the client's name");
      return;
    }
    const input = { name: trimmed, email: email.trim() || null, phone: phone.trim() || null };
    setSaving(true);
    setError(null);
    try {
      const client = studioMembershipId
        ? await createMembershipClient(studioMembershipId, input)
        : await createClient(input);
      onCreated(client, Boolean(studioMembershipId));
      showToast(
        studioMembershipId && studioName
          ? `Client "${trimmed}" added to ${studioName}`
          : `Client "${trimmed}" created`,
      );
      onClose();
    } catch (failure) {
      setError(messageOr(failure, "Failed to create client"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      title="New client"
      description="Add a client to your roster"
      icon={<UsersIcon className="h-4 w-4" />}
      onClose={onClose}
      primaryLabel={saving ? "Creating…" : "Create"}
      primaryDisabled={name.trim() === ""}
      primaryLoading={saving}
      onPrimary={create}
    >
      <div className="flex flex-col gap-3">
        <TextField
          label="Name *"
          placeholder="Client name"
          autoFocus
          autoCapitalize="words"
          className="[&_input]:capitalize"
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <TextField
          label="Email"
          type="email"
          placeholder="name@example.com"
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
        <TextField
          label="Phone"
          type="tel"
          placeholder="Phone number"
          value={phone}
          onChange={(event) => setPhone(event.target.value)}
        />
        {error && <AlertBanner tone="error" title={error} />}
      </div>
    </ActionDialog>
  );
}

const isSharedClient = (client: Client) => client.isShared === true || client.is_shared === true;

export interface ClientPickerProps {
  clients: Client[];
  isLoading: boolean;
  selectedClient: Client | null;
  manualName: string;
  onSelectClient: (client: Client | null) => void;
  onManualNameChange: (name: string) => void;
  onRefresh?: () => void;
  studioMembershipId?: string | null;
  studioName?: string | null;
  hideLabel?: boolean;
  variant?: "default" | "minimal";
}

export function ClientPicker({
  clients,
  isLoading,
  selectedClient,
  manualName,
  onSelectClient,
  onManualNameChange,
  onRefresh,
  studioMembershipId,
  studioName,
  hideLabel = false,
  variant = "default",
}: ClientPickerProps) {
  const picker = usePickerState();
  const [spinning, setSpinning] = useState(false);
  const [creating, setCreating] = useState<string | null>(null);
  const spinTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(spinTimer.current), []);

  const search = picker.search;
  const matches = clients.filter((client) => matchesSearch(search, client.name));
  const openList = () => {
    picker.setSearch("");
    picker.setOpen(true);
  };
  const refresh = () => {
    setSpinning(true);
    clearTimeout(spinTimer.current);
    spinTimer.current = setTimeout(() => setSpinning(false), 600);
    onRefresh?.();
  };
  const choose = (client: Client) => {
    onSelectClient(client);
    onManualNameChange("");
    picker.close();
  };

  const fieldText = picker.open ? search : (selectedClient?.name ?? manualName);
  const height = variant === "minimal" ? "h-9 rounded-[10px] ring-1 ring-nobra-border" : "h-10";

  return (
    <div ref={picker.rootRef} className="flex flex-col gap-1.5">
      {(!hideLabel || onRefresh) && (
        <div className="flex items-center justify-between">
          {!hideLabel && (
            <span className="text-[12px] font-medium text-nobra-gray-300">Client</span>
          )}
          {onRefresh && (
            <button
              type="button"
              aria-label="Refresh clients"
              disabled={isLoading}
              onClick={refresh}
              className="ml-auto flex h-6 w-6 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-overlay-hover disabled:opacity-50"
            >
              <RefreshIcon className={spinning ? "animate-spin" : ""} />
            </button>
          )}
        </div>
      )}
      <div
        ref={picker.anchorRef}
        className={joinClassNames(
          "flex items-center gap-2 bg-nobra-overlay px-3",
          variant === "default" && "rounded-card ring-1 ring-nobra-border",
          height,
        )}
      >
        {!picker.open && selectedClient && <ClientAvatar client={selectedClient} />}
        <input
          aria-label="Client"
          role="combobox"
          aria-expanded={picker.open}
          value={fieldText}
          placeholder={isLoading ? "Loading clients…" : "Search or type a name…"}
          onFocus={() => {
            if (!picker.open) openList();
          }}
          onClick={() => {
            if (!picker.open) openList();
          }}
          onChange={(event) => {
            picker.setSearch(event.target.value);
            picker.setOpen(true);
            onSelectClient(null);
            onManualNameChange(event.target.value);
          }}
          className="h-full min-w-0 flex-1 bg-transparent text-[13px] text-nobra-fg outline-none placeholder:text-nobra-gray-500"
        />
      </div>
      <DropdownPortal
        anchorRef={picker.anchorRef}
        open={picker.open}
        role="listbox"
        className="max-h-[280px] overflow-y-auto"
      >
        <PickerRow
          leading={<PlusIcon className="text-nobra-primary" />}
          primary={search.trim() !== "" ? `Create "${search.trim()}" as client` : "Create a client"}
          onSelect={() => {
            setCreating(search.trim());
            picker.close();
          }}
        />
        {!isLoading && clients.length === 0 && search.trim() === "" && (
          <PickerEmpty>No clients yet</PickerEmpty>
        )}
        {clients.length > 0 && matches.length === 0 && (
          <PickerEmpty>No match for "{search.trim()}"</PickerEmpty>
        )}
        {matches.map((client) => (
          <PickerRow
            key={client._id}
            chosen={selectedClient?._id === client._id}
            leading={<ClientAvatar client={client} size="md" />}
            primary={client.name}
            trailing={isSharedClient(client) ? "Shared" : undefined}
            onSelect={() => choose(client)}
          />
        ))}
      </DropdownPortal>
      <NewClientInlineDialog
        open={creating !== null}
        initialName={creating ?? ""}
        studioMembershipId={studioMembershipId}
        studioName={studioName}
        onClose={() => setCreating(null)}
        onCreated={(client) => {
          onSelectClient(client);
          onManualNameChange("");
          onRefresh?.();
        }}
      />
    </div>
  );
}
