// A studio event's calendar and the people working it, with the reasons a member cannot be chosen.
import type { Calendar } from "../../../lib";
import { SELF_MEMBER_ID } from "../../lib";
import type { EventTeam } from "../hooks/use_event_team";
import { memberReason } from "../lib/team";
import { CalendarPicker } from "./calendar_picker";
import { TeamMemberPicker } from "./team_member_picker";

export interface EventTeamFieldsProps {
  teamLabel: string;
  calendarId: string;
  onCalendarChange: (calendarId: string) => void;
  calendars: Calendar[];
  calendarsLoading: boolean;
  teamIds: string[];
  onTeamChange: (ids: string[]) => void;
  team: EventTeam;
  /** Marks the team as required; the form that requires it checks it on save. */
  required: boolean;
  membersLoading: boolean;
  assignableIds: string[] | null;
  disabled?: boolean;
}

export function EventTeamFields({
  teamLabel,
  calendarId,
  onCalendarChange,
  calendars,
  calendarsLoading,
  teamIds,
  onTeamChange,
  team,
  required,
  membersLoading,
  assignableIds,
  disabled = false,
}: EventTeamFieldsProps) {
  return (
    <>
      <div className="flex flex-col gap-1.5" data-testid="event-calendar-field">
        <span className="text-[12px] font-medium text-nobra-gray-300">Calendar</span>
        <CalendarPicker
          value={calendarId}
          onChange={onCalendarChange}
          calendars={calendars}
          loading={calendarsLoading}
          disabled={disabled}
        />
      </div>
      <div className="flex flex-col gap-1.5" data-testid="event-team-field">
        <span className="text-[12px] font-medium text-nobra-gray-300">
          {teamLabel}
          {required && <span className="text-nobra-red"> *</span>}
        </span>
        <TeamMemberPicker
          value={teamIds}
          onChange={onTeamChange}
          members={team.options}
          loading={membersLoading}
          disabled={disabled}
          selfId={SELF_MEMBER_ID}
          emptyHint={
            assignableIds !== null && assignableIds.length === 0
              ? "No one has access to this calendar yet."
              : undefined
          }
          disabledReasonFor={(member) => memberReason(member, assignableIds)}
        />
        <p className="text-[11px] text-nobra-gray-500">
          Everyone with access to this calendar can see the event; these are the people working it.
        </p>
      </div>
    </>
  );
}
