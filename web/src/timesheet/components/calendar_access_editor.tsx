// Who can see and work a calendar: the restriction switch and the people given access. Every
// change shows at once and is put back when the service refuses it.
import { useEffect, useRef, useState } from "react";
import {
  addCalendarMember,
  listCalendarMembers,
  listTeamMembers,
  removeCalendarMember,
  updateCalendar,
  type Calendar,
  type TeamMember,
} from "../../lib";
import { Avatar, CloseIcon, IconButton, Switch, errorText, useToast } from "../../ui";
import { TeamMemberPicker, memberDisplayName } from "../../bookings";
import { calendarAccessReason } from "../lib/studios";

export interface CalendarAccessEditorProps {
  calendar: Calendar;
  onCalendarChange: (calendar: Calendar) => void;
}

type Roles = Map<string, string>;

/** The team and the calendar's roles, loaded together for each calendar. */
function useCalendarAccess(calendarId: string) {
  const { showToast } = useToast();
  const [team, setTeam] = useState<TeamMember[]>([]);
  const [roles, setRoles] = useState<Roles>(new Map());
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    setLoading(true);
    Promise.all([listTeamMembers(), listCalendarMembers(calendarId)])
      .then(([members, access]) => {
        if (!live) return;
        setTeam(members.filter((m) => m.status === "active"));
        setRoles(new Map((access.members ?? []).map((m) => [m.team_member_id, m.role])));
      })
      .catch(() => live && showToast("Could not load calendar access", "error"))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [calendarId, showToast]);
  return { team, roles, setRoles, loading };
}

export function CalendarAccessEditor({ calendar, onCalendarChange }: CalendarAccessEditorProps) {
  const { showToast } = useToast();
  const { team, roles, setRoles, loading } = useCalendarAccess(calendar.id);
  const [visibility, setVisibility] = useState(calendar.visibility ?? "studio_wide");
  const [savingVisibility, setSavingVisibility] = useState(false);
  const [changing, setChanging] = useState(false);
  // The latest roles, for putting one member back after a refusal that lands after other changes.
  const rolesRef = useRef(roles);
  rolesRef.current = roles;

  useEffect(() => setVisibility(calendar.visibility ?? "studio_wide"), [calendar.visibility]);

  const restricted = visibility === "restricted";
  const eligible = team.filter((m) => calendarAccessReason(m) === null);

  const restrict = async (on: boolean) => {
    const previous = visibility;
    const next = on ? "restricted" : "studio_wide";
    setVisibility(next);
    setSavingVisibility(true);
    try {
      onCalendarChange(await updateCalendar(calendar.id, { visibility: next }));
    } catch (failure) {
      setVisibility(previous);
      showToast(errorText(failure, "Could not change who can see this"), "error");
    } finally {
      setSavingVisibility(false);
    }
  };

  const setRole = (memberId: string, role: string | undefined) =>
    setRoles((current) => {
      const next = new Map(current);
      if (role === undefined) next.delete(memberId);
      else next.set(memberId, role);
      return next;
    });

  /** Applies one access change at once, sends it, and puts the old role back on refusal. */
  const change = async (memberId: string, add: boolean) => {
    const previous = rolesRef.current.get(memberId);
    setRole(memberId, add ? "editor" : undefined);
    try {
      if (add) await addCalendarMember(calendar.id, memberId, "editor");
      else await removeCalendarMember(calendar.id, memberId);
    } catch (failure) {
      setRole(memberId, previous);
      showToast(errorText(failure, "Could not change access"), "error");
    }
  };

  const pick = async (ids: string[]) => {
    const wanted = new Set(ids);
    setChanging(true);
    try {
      for (const member of eligible) {
        const has = roles.has(member.id);
        if (wanted.has(member.id) !== has) await change(member.id, !has);
      }
    } finally {
      setChanging(false);
    }
  };

  const withAccess = team.filter((m) => roles.has(m.id));

  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-start gap-3">
        <div className="flex-1">
          <p className="text-[13px] font-medium">Restrict this calendar</p>
          <p className="text-[12px] text-nobra-gray-400">
            {restricted
              ? "Only the people listed below can see and work this calendar's bookings."
              : "Everyone on your team can see and work this calendar's bookings."}
          </p>
        </div>
        <Switch
          checked={restricted}
          disabled={savingVisibility}
          aria-label="Restrict this calendar"
          onChange={(on) => void restrict(on)}
        />
      </div>
      {restricted && (
        <AccessList
          loading={loading}
          team={team}
          withAccess={withAccess}
          nobodyEligible={eligible.length === 0}
          changing={changing}
          onPick={(ids) => void pick(ids)}
          onRemove={(id) => void change(id, false)}
        />
      )}
    </div>
  );
}

interface AccessListProps {
  loading: boolean;
  team: TeamMember[];
  withAccess: TeamMember[];
  nobodyEligible: boolean;
  changing: boolean;
  onPick: (ids: string[]) => void;
  onRemove: (id: string) => void;
}

function AccessList({
  loading,
  team,
  withAccess,
  nobodyEligible,
  changing,
  ...act
}: AccessListProps) {
  if (loading) {
    return (
      <div className="flex flex-col gap-2" aria-busy="true">
        <div className="h-8 animate-pulse rounded-lg bg-nobra-surface-2" />
        <div className="h-8 animate-pulse rounded-lg bg-nobra-surface-2" />
      </div>
    );
  }
  if (team.length === 0) {
    return (
      <p className="text-[12px] text-nobra-gray-400">
        No teammates yet. Invite someone from Team settings first.
      </p>
    );
  }
  return (
    <div className="flex flex-col gap-2">
      <TeamMemberPicker
        value={withAccess.map((m) => m.id)}
        onChange={act.onPick}
        members={team}
        disabled={changing}
        placeholder="Add a teammate…"
        emptyHint="Invite team members in Settings to add them here."
        disabledReasonFor={calendarAccessReason}
      />
      {nobodyEligible && (
        <p className="text-[12px] text-nobra-gray-400">
          Turn on “Access the studio calendar” for a teammate in Team settings to add them here.
        </p>
      )}
      {withAccess.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-400">
          Nobody added yet. Only you can see this calendar.
        </p>
      ) : (
        <ul className="flex flex-col gap-1" aria-label="People with access">
          {withAccess.map((member) => {
            const name = memberDisplayName(member);
            return (
              <li key={member.id} className="flex items-center gap-2 text-[13px]">
                <Avatar name={name} src={member.avatar_url} className="h-6 w-6 text-[10px]" />
                <span className="flex-1 truncate">{name}</span>
                <IconButton
                  size="sm"
                  aria-label={`Remove ${name}`}
                  onClick={() => act.onRemove(member.id)}
                >
                  <CloseIcon />
                </IconButton>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
