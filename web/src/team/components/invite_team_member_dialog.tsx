// Invites a person to the studio's team with a default access.
import { useState } from "react";
import { DEFAULT_INVITE_PERMISSIONS, type TeamPermissions } from "../../lib";
import { ActionDialog, AlertBanner, Switch, TextField, errorText } from "../../ui";
import { inviteAccessHint, isValidEmail } from "../lib/team_text";
import { EnvelopePersonIcon } from "./envelope_icon";
import { PermissionChecklist } from "./permission_checklist";

export interface InviteBody {
  email: string;
  default_permissions: TeamPermissions;
  all_bookings_access: boolean;
}

export interface InviteTeamMemberDialogProps {
  open: boolean;
  onClose: () => void;
  onInvite: (body: InviteBody) => Promise<void>;
}

export function InviteTeamMemberDialog({ open, onClose, onInvite }: InviteTeamMemberDialogProps) {
  const [email, setEmail] = useState("");
  const [permissions, setPermissions] = useState<TeamPermissions>({
    ...DEFAULT_INVITE_PERMISSIONS,
  });
  const [allBookings, setAllBookings] = useState(false);
  const [emailError, setEmailError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const send = async () => {
    const address = email.trim();
    setEmailError(null);
    setError(null);
    if (address === "") return;
    if (!isValidEmail(address)) {
      setEmailError("Enter a valid email address");
      return;
    }
    setSending(true);
    try {
      await onInvite({
        email: address,
        default_permissions: permissions,
        all_bookings_access: allBookings,
      });
      setEmail("");
      setPermissions({ ...DEFAULT_INVITE_PERMISSIONS });
      setAllBookings(false);
      onClose();
    } catch (failure) {
      setError(errorText(failure) || "Failed to send invite — check your connection and try again");
    } finally {
      setSending(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      title="Invite to team"
      description="Pick what they work on below. Nothing takes effect until they accept."
      icon={<EnvelopePersonIcon />}
      onClose={onClose}
      primaryLabel={sending ? "Sending…" : "Send invite"}
      onPrimary={() => void send()}
      primaryDisabled={sending || email.trim() === ""}
      primaryLoading={sending}
    >
      <div className="flex flex-col gap-4">
        <TextField
          label="Email"
          type="email"
          required
          value={email}
          placeholder="name@example.com"
          error={emailError ?? undefined}
          onChange={(event) => {
            setEmail(event.target.value);
            setEmailError(null);
          }}
        />
        <PermissionChecklist
          label="Default access"
          hint={inviteAccessHint(permissions, allBookings)}
          permissions={permissions}
          onChange={setPermissions}
        />
        <div className="flex items-center gap-3 rounded-[12px] bg-nobra-surface-2 px-4 py-3">
          <div className="min-w-0 flex-1">
            <p className="text-[13px] font-medium text-nobra-fg">All bookings access</p>
            <p className="text-[12px] text-nobra-gray-400">
              Access to every booking, no per-booking assignment needed.
            </p>
          </div>
          <Switch
            checked={allBookings}
            onChange={setAllBookings}
            aria-label="All bookings access"
          />
        </div>
        {error ? <AlertBanner tone="error" title={error} /> : null}
      </div>
    </ActionDialog>
  );
}
