// A team member's default access: what they get the next time they are assigned a booking.
import { useEffect, useState } from "react";
import { normalizeMemberPermissions, type TeamMember, type TeamPermissions } from "../../lib";
import { ActionDialog, AlertBanner, Switch, errorText } from "../../ui";
import { PermissionChecklist } from "./permission_checklist";

export interface MemberDefaultsBody {
  default_permissions: TeamPermissions;
  all_bookings_access: boolean;
}

export interface EditMemberDefaultsDialogProps {
  open: boolean;
  member: TeamMember | null;
  onClose: () => void;
  onSave: (body: MemberDefaultsBody) => Promise<void>;
}

export function EditMemberDefaultsDialog({
  open,
  member,
  onClose,
  onSave,
}: EditMemberDefaultsDialogProps) {
  const [permissions, setPermissions] = useState<TeamPermissions>({});
  const [allBookings, setAllBookings] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!open || !member) return;
    setPermissions(normalizeMemberPermissions(member.default_permissions));
    setAllBookings(member.all_bookings_access === true);
    setError(null);
  }, [open, member]);

  if (!member) return null;

  const save = async () => {
    setSaving(true);
    setError(null);
    try {
      await onSave({ default_permissions: permissions, all_bookings_access: allBookings });
      onClose();
    } catch (failure) {
      setError(errorText(failure) || "Failed to update team member");
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      title="Edit default access"
      description="Applies the next time this person is assigned to a booking — existing assignments keep their own settings."
      onClose={onClose}
      primaryLabel={saving ? "Saving…" : "Save changes"}
      onPrimary={() => void save()}
      primaryDisabled={saving}
      primaryLoading={saving}
    >
      <div className="flex flex-col gap-4">
        <div>
          <p className="text-[12px] font-semibold text-nobra-gray-300">Email</p>
          <p className="mt-1 text-[13px] text-nobra-fg">{member.invite_email}</p>
        </div>
        <PermissionChecklist
          label="Default access"
          hint={
            allBookings
              ? "Applies across every booking, since they won't be assigned individually."
              : undefined
          }
          permissions={permissions}
          onChange={setPermissions}
        />
        <div className="flex items-center gap-3 rounded-[12px] bg-nobra-surface-2 px-4 py-3">
          <div className="min-w-0 flex-1">
            <p className="text-[13px] font-medium text-nobra-fg">All bookings access</p>
            <p className="text-[12px] leading-snug text-nobra-gray-400">
              Grants every booking automatically, now and in the future, instead of being assigned
              one by one. Turning this off only affects bookings without their own explicit
              assignment — anything they were individually assigned to stays as-is.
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
