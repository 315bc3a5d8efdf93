// The people assigned to one booking, with the dialogs to assign, invite, edit and remove them.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  addBookingMember,
  createTeamMember,
  listBookingMembers,
  listTeamMembers,
  removeBookingMember,
  updateBookingMember,
  type BookingMember,
  type TeamMember,
} from "../../lib";
import { Avatar, useBusyIds, useToast, errorText } from "../../ui";
import {
  assignableMembers,
  collaboratorAccessSummary,
  normalizeBookingMember,
  type BookingGallery,
} from "../lib/team_text";
import { AssignTeamMemberDialog } from "./assign_team_member_dialog";
import { EditCollaboratorAccessDialog } from "./edit_collaborator_access_dialog";
import { InviteTeamMemberDialog } from "./invite_team_member_dialog";

export interface BookingCollaboratorsProps {
  bookingId: string;
  events: readonly BookingGallery[];
}

export function BookingCollaborators({ bookingId, events }: BookingCollaboratorsProps) {
  const { showToast } = useToast();
  const [collaborators, setCollaborators] = useState<BookingMember[]>([]);
  const [team, setTeam] = useState<TeamMember[]>([]);
  const [loading, setLoading] = useState(true);
  const [dialog, setDialog] = useState<"assign" | "invite" | null>(null);
  const [editing, setEditing] = useState<BookingMember | null>(null);
  const removing = useBusyIds();

  // Only the newest load counts: an answer for a booking shown before never lands on this one.
  const loads = useRef(0);
  const reload = useCallback(async () => {
    const load = ++loads.current;
    setLoading(true);
    try {
      const [members, teamMembers] = await Promise.all([
        listBookingMembers(bookingId),
        listTeamMembers(),
      ]);
      if (load !== loads.current) return;
      setCollaborators(members.map(normalizeBookingMember));
      setTeam(teamMembers);
    } catch {
      if (load === loads.current) showToast("Failed to load collaborators", "error");
    } finally {
      if (load === loads.current) setLoading(false);
    }
  }, [bookingId, showToast]);

  useEffect(() => {
    // Another booking starts empty rather than with the previous one's people.
    setCollaborators([]);
    void reload();
  }, [reload]);

  const remove = (member: BookingMember) =>
    removing.runFor(member.id, async () => {
      try {
        await removeBookingMember(bookingId, member.id);
        showToast("Removed from booking", "success");
        void reload();
      } catch (error) {
        showToast(errorText(error) || "Failed to remove collaborator", "error");
      }
    });

  return (
    <section className="flex flex-col gap-3" data-testid="booking-collaborators">
      <header className="flex items-center justify-between">
        <h3 className="text-[13px] font-semibold text-nobra-fg">Collaborators</h3>
        <button
          type="button"
          onClick={() => setDialog("assign")}
          className="text-[12px] font-medium text-nobra-primary hover:underline"
        >
          + Assign
        </button>
      </header>
      {loading && collaborators.length === 0 ? (
        <div className="h-10 animate-pulse rounded-[10px] bg-nobra-surface-2" aria-busy="true" />
      ) : collaborators.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-400">No collaborators assigned yet.</p>
      ) : (
        <ul className="flex flex-col gap-3">
          {collaborators.map((member) => {
            const name = member.display_name || member.invite_email || "";
            return (
              <li key={member.id} className="flex items-start gap-2.5">
                <Avatar name={name || "?"} className="h-8 w-8 text-[11px]" />
                <div className="min-w-0 flex-1">
                  <div className="flex items-center gap-2">
                    <span className="truncate text-[13px] font-medium text-nobra-fg">{name}</span>
                    <span className="text-[11px] text-nobra-gray-500">
                      {member.role === "collaborator" ? "Collaborator" : "Viewer"}
                    </span>
                  </div>
                  <p className="text-[12px] text-nobra-gray-400">
                    {collaboratorAccessSummary(member, events)}
                  </p>
                </div>
                <div className="flex shrink-0 gap-2 text-[12px]">
                  <button
                    type="button"
                    onClick={() => setEditing(member)}
                    className="text-nobra-gray-300 hover:text-nobra-fg"
                  >
                    Edit
                  </button>
                  <button
                    type="button"
                    disabled={removing.isBusy(member.id)}
                    onClick={() => void remove(member)}
                    className="text-nobra-red hover:underline disabled:opacity-50"
                  >
                    Remove
                  </button>
                </div>
              </li>
            );
          })}
        </ul>
      )}
      <AssignTeamMemberDialog
        open={dialog === "assign"}
        availableMembers={assignableMembers(team, collaborators)}
        events={events}
        onClose={() => setDialog(null)}
        onInviteNew={() => setDialog("invite")}
        onAssign={async (body) => {
          await addBookingMember(bookingId, body as Parameters<typeof addBookingMember>[1]);
          showToast("Collaborator assigned", "success");
          void reload();
        }}
      />
      <InviteTeamMemberDialog
        open={dialog === "invite"}
        // Closing the invite, sent or not, goes back to choosing whom to assign.
        onClose={() => setDialog("assign")}
        onInvite={async (body) => {
          await createTeamMember(body.email, {
            default_permissions: body.default_permissions as Record<string, boolean>,
            all_bookings_access: body.all_bookings_access,
          });
          showToast("Invite sent — assign them here once they accept", "success");
          void reload();
        }}
      />
      <EditCollaboratorAccessDialog
        open={editing !== null}
        member={editing}
        events={events}
        onClose={() => setEditing(null)}
        onSave={async (body) => {
          if (!editing) return;
          await updateBookingMember(bookingId, editing.id, {
            permissions: body.permissions as Record<string, boolean>,
            allowed_event_ids: body.allowed_event_ids,
          });
          showToast("Collaborator updated", "success");
          void reload();
        }}
      />
    </section>
  );
}
