// The Team page of studio settings: the studios the user belongs to, and the people they invited
// to their own studio.
import { useCallback, useEffect, useState } from "react";
import {
  clipboard,
  createTeamMember,
  deleteTeamMember,
  leaveMembership,
  listMemberships,
  listTeamMembers,
  resolveMediaUrl,
  resendTeamMemberInvite,
  updateTeamMember,
  type StudioMembership,
  type TeamMember,
} from "../../lib";
import {
  Avatar,
  ChevronLeftIcon,
  ConfirmDeleteDialog,
  EmptyState,
  PlusIcon,
  useBusyIds,
  useToast,
  errorText,
} from "../../ui";
import {
  defaultAccessLine,
  memberName,
  studioDisplayName,
  studioOwnerLine,
} from "../lib/team_text";
import { SharedBookingIcon } from "./envelope_icon";
import { EditMemberDefaultsDialog } from "./edit_member_defaults_dialog";
import { InviteTeamMemberDialog } from "./invite_team_member_dialog";

export interface TeamSettingsProps {
  onBack?: () => void;
  onMembershipsChanged?: () => void;
}

export function TeamSettings({ onBack, onMembershipsChanged }: TeamSettingsProps) {
  const { showToast } = useToast();
  const [members, setMembers] = useState<TeamMember[] | null>(null);
  const [memberships, setMemberships] = useState<StudioMembership[] | null>(null);
  const [inviting, setInviting] = useState(false);
  const [editing, setEditing] = useState<TeamMember | null>(null);
  const [removing, setRemoving] = useState<TeamMember | null>(null);
  const removingIds = useBusyIds();
  const resendingIds = useBusyIds();
  const [leaving, setLeaving] = useState<StudioMembership | null>(null);
  const leavingIds = useBusyIds();

  const loadMembers = useCallback(async () => {
    try {
      setMembers(await listTeamMembers());
    } catch {
      setMembers((current) => current ?? []);
      showToast("Failed to load your team", "error");
    }
  }, [showToast]);

  const loadMemberships = useCallback(async () => {
    try {
      setMemberships(await listMemberships());
    } catch {
      setMemberships((current) => current ?? []);
      showToast("Failed to load your studios", "error");
    }
  }, [showToast]);

  useEffect(() => {
    void loadMembers();
    void loadMemberships();
  }, [loadMembers, loadMemberships]);

  const leave = (membership: StudioMembership) => {
    setLeaving(null);
    const name = studioDisplayName(membership);
    return leavingIds.runFor(membership.id, async () => {
      try {
        await leaveMembership(membership.id);
        showToast(`Left ${name}`, "success");
        await loadMemberships();
        onMembershipsChanged?.();
      } catch (error) {
        showToast(errorText(error) || "Failed to leave studio", "error");
      }
    });
  };

  const remove = (member: TeamMember) => {
    const pending = member.status === "pending";
    return removingIds.runFor(member.id, async () => {
      try {
        await deleteTeamMember(member.id);
        showToast(pending ? "Invite cancelled" : "Removed from team", "success");
        setRemoving(null);
        void loadMembers();
      } catch (error) {
        showToast(
          errorText(error) ||
            (pending ? "Failed to cancel the invite" : "Failed to remove team member"),
          "error",
        );
        throw error;
      }
    });
  };

  const resend = (member: TeamMember) =>
    resendingIds.runFor(member.id, async () => {
      try {
        await resendTeamMemberInvite(member.id);
        await loadMembers();
        showToast(`Invite resent to ${member.invite_email}`, "success");
      } catch (error) {
        showToast(errorText(error) || "Could not resend the invite", "error");
      }
    });

  const copyLink = async (url: string) => {
    try {
      await clipboard.writeText(url);
      showToast("Invite link copied", "success");
    } catch {
      showToast("Could not copy the link", "error");
    }
  };

  const removingName = removing ? removing.display_name?.trim() || removing.invite_email : "";
  const removingPending = removing?.status === "pending";

  return (
    <div className="flex h-full flex-col overflow-hidden bg-nobra-bg" data-testid="team-settings">
      <header className="sticky top-0 z-10 flex items-center gap-3 border-b border-nobra-border bg-nobra-bg px-8 py-4">
        {onBack ? (
          <button
            type="button"
            aria-label="Back to studio settings"
            onClick={onBack}
            className="flex h-8 w-8 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-surface-3 hover:text-nobra-fg"
          >
            <ChevronLeftIcon className="h-4 w-4" />
          </button>
        ) : null}
        <span className="hidden h-10 w-10 items-center justify-center rounded-[12px] bg-nobra-delivered-soft text-nobra-delivered sm:flex">
          <SharedBookingIcon className="h-5 w-5" />
        </span>
        <div className="min-w-0 flex-1">
          <h1 className="text-[20px] font-semibold text-nobra-fg">Team</h1>
          <p className="text-[13px] text-nobra-gray-400">
            Studios you belong to, and people you invite to your own studio.
          </p>
        </div>
        <button
          type="button"
          onClick={() => setInviting(true)}
          className="flex items-center gap-1.5 rounded-button bg-nobra-primary px-3.5 py-1.5 text-[12px] font-semibold text-white hover:bg-nobra-primary-hover"
        >
          <PlusIcon />
          Invite
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto flex w-full max-w-[720px] flex-col gap-8 px-8 py-6">
          <Section
            title="Studios you belong to"
            line="Leave a studio to remove your access to its shared bookings."
          >
            {memberships === null ? (
              <Shimmer />
            ) : memberships.length === 0 ? (
              <EmptyState
                icon={<SharedBookingIcon className="h-6 w-6" />}
                title="You are not on any studio teams yet"
                description="When you accept an invite from a studio, it shows here."
              />
            ) : (
              memberships.map((membership) => {
                const name = studioDisplayName(membership);
                const owner = studioOwnerLine(membership);
                return (
                  <Row key={membership.id}>
                    <Avatar
                      name={name}
                      src={membership.logo_url ? resolveMediaUrl(membership.logo_url) : undefined}
                      shape="square"
                      className="h-10 w-10 text-[12px]"
                    />
                    <div className="min-w-0 flex-1">
                      <p className="truncate text-[14px] font-medium text-nobra-fg">{name}</p>
                      {owner ? <p className="text-[12px] text-nobra-gray-400">{owner}</p> : null}
                      {membership.all_bookings_access ? (
                        <p className="text-[12px] text-nobra-gray-500">Access to all bookings</p>
                      ) : null}
                    </div>
                    <RowAction
                      disabled={leavingIds.isBusy(membership.id)}
                      onClick={() => setLeaving(membership)}
                      danger
                    >
                      Leave
                    </RowAction>
                  </Row>
                );
              })
            )}
          </Section>
          <Section
            title="Your studio team"
            line="Invite people once, then give them gallery work, calendar work, or both."
          >
            {members === null ? (
              <Shimmer />
            ) : members.length === 0 ? (
              <EmptyState
                icon={<SharedBookingIcon className="h-6 w-6" />}
                title="No team members yet"
                description="Invite a second shooter or editor for gallery work, or a coordinator to work your calendar. You choose which when you invite them, and you can change it later."
              />
            ) : (
              members.map((member) => {
                const pending = member.status === "pending";
                const inviteUrl = typeof member.invite_url === "string" ? member.invite_url : "";
                return (
                  <Row key={member.id}>
                    <Avatar
                      name={memberName(member)}
                      src={member.avatar_url ?? undefined}
                      className="h-10 w-10 text-[12px]"
                    />
                    <div className="min-w-0 flex-1">
                      <div className="flex flex-wrap items-center gap-2">
                        <p className="truncate text-[14px] font-medium text-nobra-fg">
                          {memberName(member)}
                        </p>
                        {pending ? <Badge>Pending</Badge> : null}
                        {member.all_bookings_access ? (
                          <Badge title="Has access to every booking automatically">
                            All bookings
                          </Badge>
                        ) : null}
                      </div>
                      {member.display_name ? (
                        <p className="text-[12px] text-nobra-gray-400">{member.invite_email}</p>
                      ) : null}
                      <p className="text-[12px] text-nobra-gray-500">{defaultAccessLine(member)}</p>
                    </div>
                    <div className="flex shrink-0 items-center gap-1">
                      {pending && inviteUrl ? (
                        <RowAction onClick={() => void copyLink(inviteUrl)}>Copy link</RowAction>
                      ) : null}
                      {pending ? (
                        <RowAction
                          disabled={resendingIds.isBusy(member.id)}
                          onClick={() => void resend(member)}
                        >
                          {resendingIds.isBusy(member.id) ? "Sending…" : "Resend"}
                        </RowAction>
                      ) : null}
                      <RowAction onClick={() => setEditing(member)}>Edit</RowAction>
                      <RowAction
                        danger
                        disabled={removingIds.isBusy(member.id)}
                        onClick={() => setRemoving(member)}
                      >
                        {pending ? "Cancel invite" : "Remove"}
                      </RowAction>
                    </div>
                  </Row>
                );
              })
            )}
          </Section>
        </div>
      </div>
      <InviteTeamMemberDialog
        open={inviting}
        onClose={() => setInviting(false)}
        onInvite={async (body) => {
          await createTeamMember(body.email, {
            default_permissions: body.default_permissions as Record<string, boolean>,
            all_bookings_access: body.all_bookings_access,
          });
          showToast("Invite sent — they'll need to accept in Notifications", "success");
          void loadMembers();
        }}
      />
      <EditMemberDefaultsDialog
        open={editing !== null}
        member={editing}
        onClose={() => setEditing(null)}
        onSave={async (body) => {
          if (!editing) return;
          await updateTeamMember(editing.id, {
            default_permissions: body.default_permissions as Record<string, boolean>,
            all_bookings_access: body.all_bookings_access,
          });
          showToast("Team member updated", "success");
          void loadMembers();
        }}
      />
      <ConfirmDeleteDialog
        open={removing !== null}
        title={removingPending ? "Cancel this invite?" : "Remove from team?"}
        body={
          removingPending
            ? `Cancel the invite for ${removingName}? The link in their email stops working and the seat is freed. You can invite them again later.`
            : `Remove ${removingName} from your team? They lose access to shared bookings and to any calendar they were on, and they come off every booking they were assigned to. The seat is freed, and past work stays on those bookings.`
        }
        confirmLabel={removingPending ? "Cancel invite" : "Remove"}
        confirmingLabel={removingPending ? "Cancelling…" : "Removing…"}
        onConfirm={() => (removing ? remove(removing) : undefined)}
        onClose={() => setRemoving(null)}
      />
      <ConfirmDeleteDialog
        open={leaving !== null}
        title="Leave studio?"
        body={
          leaving
            ? `Leave "${studioDisplayName(leaving)}"? You will lose access to its shared bookings until you're invited again.`
            : undefined
        }
        confirmLabel="Leave"
        onConfirm={() => (leaving ? void leave(leaving) : undefined)}
        onClose={() => setLeaving(null)}
      />
    </div>
  );
}

function Section({
  title,
  line,
  children,
}: {
  title: string;
  line: string;
  children: React.ReactNode;
}) {
  return (
    <section className="flex flex-col gap-3">
      <div>
        <h2 className="text-[15px] font-semibold text-nobra-fg">{title}</h2>
        <p className="text-[12px] text-nobra-gray-400">{line}</p>
      </div>
      <div className="flex flex-col divide-y divide-nobra-border rounded-card border border-nobra-border bg-nobra-card">
        {children}
      </div>
    </section>
  );
}

function Row({ children }: { children: React.ReactNode }) {
  return <div className="flex items-center gap-3 px-4 py-3">{children}</div>;
}

function RowAction({
  children,
  onClick,
  disabled,
  danger,
}: {
  children: React.ReactNode;
  onClick: () => void;
  disabled?: boolean;
  danger?: boolean;
}) {
  return (
    <button
      type="button"
      disabled={disabled}
      onClick={onClick}
      className={`rounded-button px-2.5 py-1 text-[12px] font-medium hover:bg-nobra-surface-3 disabled:opacity-50 ${
        danger ? "text-nobra-red" : "text-nobra-gray-300 hover:text-nobra-fg"
      }`}
    >
      {children}
    </button>
  );
}

function Badge({ children, title }: { children: React.ReactNode; title?: string }) {
  return (
    <span
      title={title}
      className="rounded-full bg-nobra-surface-3 px-2 py-0.5 text-[10px] font-semibold uppercase tracking-wide text-nobra-gray-300"
    >
      {children}
    </span>
  );
}

function Shimmer() {
  return (
    <div className="flex flex-col gap-2 p-4" aria-busy="true">
      <div className="h-10 animate-pulse rounded-[10px] bg-nobra-surface-2" />
      <div className="h-10 animate-pulse rounded-[10px] bg-nobra-surface-2" />
    </div>
  );
}
