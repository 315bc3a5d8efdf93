// Edits a client's name and contact details; a client without an id is added instead.
import { useEffect, useState } from "react";
import { createClient, updateClient, type Client } from "../../lib";
import { ActionDialog, AlertBanner, TextField, useToast, errorText } from "../../ui";
import { clientEditBody } from "../lib/clients";

export interface EditClientDialogProps {
  open: boolean;
  client: Client;
  onSaved: (client: Client) => void;
  onClose: () => void;
}

const fieldsOf = (client: Client) => ({
  name: client.name ?? "",
  email: client.email ?? "",
  phone: client.phone ?? "",
  instagramHandle: client.instagramHandle ?? "",
});

export function EditClientDialog({ open, client, onSaved, onClose }: EditClientDialogProps) {
  const { showToast } = useToast();
  const [fields, setFields] = useState(() => fieldsOf(client));
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const adding = !client._id;

  useEffect(() => {
    if (!open) return;
    setFields(fieldsOf(client));
    setError(null);
    // Each opening starts from the client as it is now.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const set = (key: keyof ReturnType<typeof fieldsOf>) => (value: string) =>
    setFields((now) => ({ ...now, [key]: value }));

  const save = async () => {
    const body = clientEditBody(fields);
    if (body.name === "") {
      setError("Enter the client's name");
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const saved = adding ? await createClient(body) : await updateClient(client._id ?? "", body);
      onSaved(saved);
      showToast(adding ? "Client added" : "Client updated", "success");
      onClose();
    } catch (failure) {
      setError(errorText(failure, adding ? "Could not add client" : "Failed to update client"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      title={adding ? "New client" : "Edit client"}
      description={adding ? "Add someone you work with" : "Update contact details"}
      onClose={onClose}
      primaryLabel={saving ? "Saving…" : adding ? "Add client" : "Save"}
      onPrimary={() => void save()}
      primaryDisabled={fields.name.trim() === "" || saving}
      wide
    >
      <div className="flex flex-col gap-3">
        {error && <AlertBanner tone="error" title={error} />}
        <TextField
          label="Name *"
          placeholder="Client name"
          autoFocus
          autoCapitalize="words"
          value={fields.name}
          onChange={(e) => set("name")(e.target.value)}
        />
        <TextField
          label="Email"
          type="email"
          placeholder="name@example.com"
          value={fields.email}
          onChange={(e) => set("email")(e.target.value)}
        />
        <TextField
          label="Phone"
          placeholder="Phone number"
          value={fields.phone}
          onChange={(e) => set("phone")(e.target.value)}
        />
        <TextField
          label="Instagram"
          placeholder="@handle"
          value={fields.instagramHandle}
          onChange={(e) => set("instagramHandle")(e.target.value)}
        />
      </div>
    </ActionDialog>
  );
}
