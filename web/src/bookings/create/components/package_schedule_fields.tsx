// Under the chosen packages of a new booking: its times (unless the packages run all day), a
// clash with the calendar's other bookings, the headcount of a studio event, and the price rules
// the packages bring.
import { TextField, type BusyRange } from "../../../ui";
import type { QuoteRuleKind } from "../../lib";
import { EventTimeFields } from "../../form/components/event_fields";
import { ConflictWarning, PricingRuleLines } from "../../form/components/pricing_rule_lines";
import type { useBookingConflicts } from "../../form/hooks/use_booking_conflicts";
import type { CreateFormState, FormFigures } from "../../form/lib/form_model";

export interface PackageScheduleFieldsProps {
  state: CreateFormState;
  update: (changes: Partial<CreateFormState>) => void;
  event: boolean;
  allDay: boolean;
  includedHeadcount: number;
  onEndTime: (eventEndTime: string) => void;
  onRestOfDayCleared: () => void;
  busyRanges: BusyRange[];
  conflicts: ReturnType<typeof useBookingConflicts>;
  figures: FormFigures;
  onRateChange: (kind: QuoteRuleKind, rate: number | null) => void;
  onDismiss: (kind: QuoteRuleKind) => void;
  disabled: boolean;
}

export function PackageScheduleFields({
  state,
  update,
  event,
  allDay,
  includedHeadcount,
  onEndTime,
  onRestOfDayCleared,
  busyRanges,
  conflicts,
  figures,
  onRateChange,
  onDismiss,
  disabled,
}: PackageScheduleFieldsProps) {
  return (
    <>
      {state.serviceIds.length > 0 && !allDay && (
        <EventTimeFields
          eventTime={state.eventTime}
          onEventTimeChange={(eventTime) => update({ eventTime })}
          eventEndTime={state.eventEndTime}
          onEventEndTimeChange={onEndTime}
          onRestOfDayCleared={onRestOfDayCleared}
          required={event}
          sourceLabel={event ? "space tier" : "packages"}
          busyRanges={busyRanges}
          disabled={disabled}
        />
      )}
      {event && (
        <ConflictWarning
          warning={conflicts.warning}
          allowConflict={state.allowConflict}
          onToggleAllowConflict={() => update({ allowConflict: !state.allowConflict })}
          loading={conflicts.loading}
        />
      )}
      {allDay && (
        <p className="text-[12px] text-nobra-gray-400">
          {event
            ? "These tiers run all day, so they block the whole day on the timesheet."
            : "This package runs all day, so there's no start or end time to set."}
        </p>
      )}
      {event && state.serviceIds.length > 0 && Number(state.headcount) > 0 && (
        <TextField
          label="People attending (optional)"
          type="number"
          min={Math.max(1, includedHeadcount)}
          placeholder={
            includedHeadcount > 0 ? `${includedHeadcount} includedHeadcount` : "How many people"
          }
          value={state.headcount}
          onChange={(changeEvent) => update({ headcount: changeEvent.target.value })}
        />
      )}
      <PricingRuleLines
        lines={figures.pricedLines}
        unpriced={figures.unpricedLines}
        studioRates={state.studioRates}
        onRateChange={onRateChange}
        onDismiss={onDismiss}
        disabled={disabled}
      />
    </>
  );
}
