// Gives a member of the studio's team access to one booking.
import { useCallback, useEffect, useId, useRef, useState } from "react";
import { normalizeMemberPermissions, type TeamMember, type TeamPermissions } from "../../lib";
import { ActionDialog, AlertBanner, Avatar, EmptyState, joinClassNames, errorText } from "../../ui";
import { memberName, type BookingGallery } from "../lib/team_text";
import { EnvelopePersonIcon, SharedBookingIcon } from "./envelope_icon";
import { MemberAccessEditor } from "./member_access_editor";
import { useGalleryLimit } from "./use_gallery_limit";

export interface AssignBody {
  team_member_id: string;
  permissions: TeamPermissions;
  allowed_event_ids?: string[];
}

export interface AssignTeamMemberDialogProps {
  open: boolean;
  availableMembers: readonly TeamMember[];
  events: readonly BookingGallery[];
  onClose: () => void;
  onInviteNew: () => void;
  onAssign: (body: AssignBody) => Promise<void>;
}

export function AssignTeamMemberDialog(props: AssignTeamMemberDialogProps) {
  const { open, availableMembers, onClose, onInviteNew, onAssign } = props;
  const groupId = useId();
  const [memberId, setMemberId] = useState<string | null>(null);
  const [permissions, setPermissions] = useState<TeamPermissions>({});
  const limit = useGalleryLimit();
  const [error, setError] = useState<string | null>(null);
  const [assigning, setAssigning] = useState(false);

  // The list is built afresh each time the page draws: only its content counts here.
  const members = useRef(availableMembers);
  members.current = availableMembers;
  const choose = useCallback((id: string | null) => {
    setMemberId(id);
    const member = members.current.find((m) => m.id === id);
    setPermissions(member ? normalizeMemberPermissions(member.default_permissions) : {});
  }, []);

  // Each opening starts from the first member with nothing limited.
  const { reset } = limit;
  useEffect(() => {
    if (!open) return;
    choose(members.current[0]?.id ?? null);
    reset(false, []);
    setError(null);
  }, [open, reset, choose]);

  // The member chosen stays while listed; a list that arrives or loses them gives the first.
  const listed = memberId !== null && availableMembers.some((m) => m.id === memberId);
  const firstId = availableMembers[0]?.id ?? null;
  useEffect(() => {
    if (open && !listed) choose(firstId);
  }, [open, listed, firstId, choose]);

  const assign = async () => {
    if (!memberId) return;
    if (limit.limited && limit.selected.length === 0) {
      setError("Select at least one gallery");
      return;
    }
    setError(null);
    setAssigning(true);
    try {
      await onAssign({
        team_member_id: memberId,
        permissions,
        ...(limit.limited ? { allowed_event_ids: [...limit.selected] } : {}),
      });
      onClose();
    } catch (failure) {
      setError(errorText(failure) || "Failed to assign — check your connection and try again");
    } finally {
      setAssigning(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      title="Assign team member"
      description="Give someone from your team access to this booking."
      icon={<EnvelopePersonIcon />}
      onClose={onClose}
      primaryLabel={assigning ? "Assigning…" : "Assign"}
      onPrimary={() => void assign()}
      primaryDisabled={assigning || memberId === null}
      primaryLoading={assigning}
    >
      {availableMembers.length === 0 ? (
        <EmptyState
          icon={<SharedBookingIcon className="h-6 w-6" />}
          title="Everyone on your team is already assigned"
          description="Invite someone new to your team, then come back here to assign them to this booking."
          actionLabel="Invite to team"
          onAction={onInviteNew}
        />
      ) : (
        <div className="flex flex-col gap-4">
          <div role="radiogroup" aria-labelledby={groupId} className="flex flex-col gap-2">
            <p id={groupId} className="text-[12px] font-semibold text-nobra-gray-300">
              Team member
            </p>
            <div className="flex flex-wrap gap-1.5">
              {availableMembers.map((member) => (
                <button
                  key={member.id}
                  type="button"
                  role="radio"
                  aria-checked={member.id === memberId}
                  onClick={() => member.id !== memberId && choose(member.id)}
                  className={joinClassNames(
                    "flex items-center gap-2 rounded-full border py-1 pl-1 pr-3 text-[12px] font-medium",
                    member.id === memberId
                      ? "border-nobra-primary bg-nobra-primary-soft text-nobra-primary"
                      : "border-nobra-border text-nobra-gray-300 hover:text-nobra-fg",
                  )}
                >
                  <Avatar
                    name={memberName(member)}
                    src={member.avatar_url ?? undefined}
                    className="h-6 w-6 text-[10px]"
                  />
                  {memberName(member)}
                </button>
              ))}
            </div>
            <button
              type="button"
              onClick={onInviteNew}
              className="self-start text-[12px] font-medium text-nobra-primary hover:underline"
            >
              + Invite someone new to your team
            </button>
          </div>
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
      )}
    </ActionDialog>
  );
}
