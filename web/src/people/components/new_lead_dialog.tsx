// "Add lead": a walk-in, a referral or an inquiry from outside the studio's channels.
import { useEffect, useState } from "react";
import { createLead, createMembershipLead, type Lead } from "../../lib";
import { ActionDialog, AlertBanner, PlusIcon, TextField, useToast, errorText } from "../../ui";

/** The studio the user works in for someone else, when that is the active workspace. */
export interface LeadStudio {
  membershipId: string;
  studioName: string;
}

export interface NewLeadDialogProps {
  open: boolean;
  onCreated: (lead: Lead, options: { forStudio: boolean }) => void;
  onClose: () => void;
  studio?: LeadStudio | null;
}

const EMPTY = { name: "", phone: "", handle: "", email: "", notes: "" };

export function NewLeadDialog({ open, onCreated, onClose, studio = null }: NewLeadDialogProps) {
  const { showToast } = useToast();
  const [fields, setFields] = useState(EMPTY);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!open) return;
    setFields(EMPTY);
    setError(null);
  }, [open]);

  const set = (key: keyof typeof EMPTY) => (value: string) =>
    setFields((now) => ({ ...now, [key]: value }));

  const save = async () => {
    const name = fields.name.trim();
    if (name === "") {
      setError("Enter a name");
      return;
    }
    const input = {
      name,
      handle: fields.handle.trim(),
      email: fields.email.trim(),
      phone: fields.phone.trim(),
      notes: fields.notes.trim(),
    };
    setSaving(true);
    setError(null);
    try {
      const lead = studio
        ? await createMembershipLead(studio.membershipId, input)
        : await createLead(input);
      showToast(
        studio ? `Lead "${name}" added to ${studio.studioName}` : `Lead "${name}" added to inbox`,
        "success",
      );
      onCreated(lead, { forStudio: studio !== null });
      onClose();
    } catch (failure) {
      setError(errorText(failure, "Failed to add lead"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      title="Add lead"
      description="Walk-ins, referrals, and off-platform inquiries"
      icon={<PlusIcon className="h-4 w-4" />}
      onClose={onClose}
      primaryLabel={saving ? "Adding…" : "Add to inbox"}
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
          value={fields.name}
          onChange={(e) => set("name")(e.target.value)}
        />
        <TextField
          label="Phone"
          placeholder="Optional"
          value={fields.phone}
          onChange={(e) => set("phone")(e.target.value)}
        />
        <TextField
          label="Instagram"
          placeholder="@handle"
          value={fields.handle}
          onChange={(e) => set("handle")(e.target.value)}
        />
        <TextField
          label="Email"
          type="email"
          placeholder="Optional"
          value={fields.email}
          onChange={(e) => set("email")(e.target.value)}
        />
        <label className="flex flex-col gap-1 text-[12px] font-medium text-nobra-gray-400">
          Notes
          <textarea
            rows={3}
            placeholder="What did they ask for?"
            className="rounded-[10px] bg-nobra-overlay px-3 py-2 text-[13px] font-normal text-nobra-fg outline-none placeholder:text-nobra-gray-500 focus:ring-2 focus:ring-nobra-primary/40"
            value={fields.notes}
            onChange={(e) => set("notes")(e.target.value)}
          />
        </label>
      </div>
    </ActionDialog>
  );
}
