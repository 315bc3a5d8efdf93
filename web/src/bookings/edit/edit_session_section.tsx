// The session part of the edit form: title, dates, venue, note and reminders; the times unless
// the booking runs all day; and for a studio event its clashes, calendar, team and headcount.
import { TextField } from "../../ui";
import type { Calendar } from "../../lib";
import { EventTimeFields, FormDetailsFields } from "../form/components/event_fields";
import { EventTeamFields } from "../form/components/event_team_fields";
import { FormSectionHeader } from "../form/components/form_section_header";
import { ConflictWarning } from "../form/components/pricing_rule_lines";
import type { useBookingConflicts } from "../form/hooks/use_booking_conflicts";
import type { useCreateBookingSources } from "../form/hooks/use_create_booking_sources";
import type { useEventTeam } from "../form/hooks/use_event_team";
import type { EditFormState } from "./edit_state";

export interface EditSessionSectionProps {
  state: EditFormState;
  update: (changes: Partial<EditFormState>) => void;
  event: boolean;
  pricingEditable: boolean;
  allDay: boolean;
  disabled: boolean;
  /** A new start moves a computed end with it. */
  onStartTime: (eventTime: string) => void;
  /** A typed end stays as typed. */
  onEndTime: (eventEndTime: string) => void;
  onRestOfDayCleared: () => void;
  conflicts: ReturnType<typeof useBookingConflicts>;
  calendarId: string;
  sources: ReturnType<typeof useCreateBookingSources>;
  team: ReturnType<typeof useEventTeam>;
  onTeamChange: (teamIds: string[]) => void;
}

export function EditSessionSection({
  state,
  update,
  event,
  pricingEditable,
  allDay,
  disabled,
  onStartTime,
  onEndTime,
  onRestOfDayCleared,
  conflicts,
  calendarId,
  sources,
  team,
  onTeamChange,
}: EditSessionSectionProps) {
  return (
    <section className="flex flex-col gap-3">
      <FormSectionHeader step="details" title="Session" hint="Title, date and venue." />
      <FormDetailsFields
        state={state}
        update={update}
        event={event}
        withLocationFee={pricingEditable}
        disabled={disabled}
      />
      {allDay ? (
        <p className="text-[12px] text-nobra-gray-400">This booking runs all day.</p>
      ) : (
        <EventTimeFields
          eventTime={state.eventTime}
          onEventTimeChange={onStartTime}
          eventEndTime={state.eventEndTime}
          onEventEndTimeChange={onEndTime}
          onRestOfDayCleared={onRestOfDayCleared}
          disabled={disabled}
        />
      )}
      {event && (
        <>
          <ConflictWarning
            warning={conflicts.warning}
            allowConflict={state.allowConflict}
            onToggleAllowConflict={() => update({ allowConflict: !state.allowConflict })}
            loading={conflicts.loading}
          />
          <EventTeamFields
            teamLabel="Assigned to"
            calendarId={calendarId}
            onCalendarChange={(id) => update({ calendarId: id })}
            calendars={sources.calendars as Calendar[]}
            calendarsLoading={sources.calendarsLoading}
            teamIds={state.teamIds}
            onTeamChange={onTeamChange}
            team={team}
            required={false}
            membersLoading={sources.membersLoading}
            assignableIds={sources.assignableIds}
            disabled={disabled}
          />
          <TextField
            label="People attending (optional)"
            type="number"
            min={0}
            placeholder="How many people"
            value={state.headcount}
            onChange={(changeEvent) => update({ headcount: changeEvent.target.value })}
            disabled={disabled}
          />
        </>
      )}
    </section>
  );
}
