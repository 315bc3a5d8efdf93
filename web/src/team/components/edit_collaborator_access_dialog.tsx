// Changes what one collaborator may do on this booking only.
import { useEffect, useState } from "react";
import { normalizeMemberPermissions, type BookingMember, type TeamPermissions } from "../../lib";
import { ActionDialog, AlertBanner, errorText } from "../../ui";
import type { BookingGallery } from "../lib/team_text";
import { MemberAccessEditor } from "./member_access_editor";
import { useGalleryLimit } from "./use_gallery_limit";

export interface EditAccessBody {
  permissions: TeamPermissions;
  allowed_event_ids: string[];
}

export interface EditCollaboratorAccessDialogProps {
  open: boolean;
  member: BookingMember | null;
  events: readonly BookingGallery[];
  onClose: () => void;
  onSave: (body: EditAccessBody) => Promise<void>;
}

export function EditCollaboratorAccessDialog(props: EditCollaboratorAccessDialogProps) {
  const { open, member, onClose, onSave } = props;
  const [permissions, setPermissions] = useState<TeamPermissions>({});
  const limit = useGalleryLimit();
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const { reset } = limit;
  useEffect(() => {
    if (!open || !member) return;
    const allowed = member.allowed_event_ids ?? [];
    setPermissions(normalizeMemberPermissions(member.permissions));
    reset(allowed.length > 0, allowed);
    setError(null);
  }, [open, member, reset]);

  if (!member) return null;

  const save = async () => {
    if (limit.limited && limit.selected.length === 0) {
      setError("Select at least one gallery");
      return;
    }
    setError(null);
    setSaving(true);
    try {
      await onSave({ permissions, allowed_event_ids: limit.limited ? [...limit.selected] : [] });
      onClose();
    } catch (failure) {
      setError(errorText(failure) || "Failed to update collaborator");
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      title="Edit access"
      description="Applies to this booking only — the team member's default access elsewhere is unchanged."
      onClose={onClose}
      primaryLabel={saving ? "Saving…" : "Save changes"}
      onPrimary={() => void save()}
      primaryDisabled={saving}
      primaryLoading={saving}
    >
      <div className="flex flex-col gap-4">
        {member.invite_email ? (
          <div>
            <p className="text-[12px] font-semibold text-nobra-gray-300">Email</p>
            <p className="mt-1 text-[13px] text-nobra-fg">{member.invite_email}</p>
          </div>
        ) : null}
        <MemberAccessEditor
          permissions={permissions}
          onPermissionsChange={setPermissions}
          limitFolders={limit.limited}
          onLimitFoldersChange={limit.setLimited}
          selectedEventIds={limit.selected}
          onToggleEvent={limit.toggle}
          events={props.events}
        />
        {error ? <AlertBanner tone="error" title={error} /> : null}
      </div>
    </ActionDialog>
  );
}
