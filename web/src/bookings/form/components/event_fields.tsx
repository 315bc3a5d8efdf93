// Date, time and details fields of the booking forms.
import { DatePicker, MoneyInput, Switch, TextField, TimePicker, type BusyRange } from "../../../ui";
import { hoursBetween, isPastDate, REST_OF_DAY_END } from "../../lib";
import type { CreateFormState } from "../lib/form_model";
import { ReminderPicker } from "./reminder_picker";

export interface EventDateFieldsProps {
  eventDate: string;
  onEventDateChange: (date: string) => void;
  eventEndDate?: string;
  onEventEndDateChange?: (date: string) => void;
  allowMultiDay?: boolean;
  disabled?: boolean;
}

export function EventDateFields({
  eventDate,
  onEventDateChange,
  eventEndDate = "",
  onEventEndDateChange,
  allowMultiDay = false,
  disabled = false,
}: EventDateFieldsProps) {
  const chooseStart = (date: string) => {
    onEventDateChange(date);
    // An end before the new start moves along with it.
    if (date !== "" && eventEndDate !== "" && date > eventEndDate) onEventEndDateChange?.(date);
  };
  if (!allowMultiDay) {
    return (
      <DatePicker
        value={eventDate}
        onChange={chooseStart}
        placeholder="Date"
        clearable
        disabled={disabled}
      />
    );
  }
  return (
    <div className="grid grid-cols-2 gap-2">
      <DatePicker
        label="Date"
        value={eventDate}
        onChange={chooseStart}
        placeholder="Date"
        clearable
        disabled={disabled}
      />
      <DatePicker
        label="End date"
        value={eventEndDate}
        onChange={(date) => onEventEndDateChange?.(date)}
        placeholder="Optional"
        min={eventDate || undefined}
        clearable
        disabled={disabled}
      />
    </div>
  );
}

export interface EventTimeFieldsProps {
  eventTime: string;
  onEventTimeChange: (time: string) => void;
  eventEndTime: string;
  onEventEndTimeChange: (time: string) => void;
  onRestOfDayCleared: () => void;
  disabled?: boolean;
  required?: boolean;
  sourceLabel?: string;
  busyRanges?: BusyRange[];
}

function durationHint(start: string, required: boolean, source: string): string {
  if (start === "") return `Set a start time, and we'll work out the end from the ${source}.`;
  return required
    ? `The ${source} has no duration set, so tell us when it ends.`
    : `The ${source} has no duration set — add an end time if you know it.`;
}

export function EventTimeFields({
  eventTime,
  onEventTimeChange,
  eventEndTime,
  onEventEndTimeChange,
  onRestOfDayCleared,
  disabled = false,
  required = false,
  sourceLabel = "package",
  busyRanges,
}: EventTimeFieldsProps) {
  const restOfDay = eventEndTime === REST_OF_DAY_END;
  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-[12px] font-medium text-nobra-gray-300">
        Time{required && <span className="text-nobra-red"> *</span>}
      </span>
      <div className="flex items-center gap-2">
        <TimePicker
          value={eventTime}
          onChange={onEventTimeChange}
          placeholder="Start"
          clearable
          disabled={disabled}
          busyRanges={busyRanges}
          className="flex-1"
        />
        <TimePicker
          value={eventEndTime}
          onChange={onEventEndTimeChange}
          placeholder="End"
          clearable
          disabled={disabled || restOfDay}
          busyRanges={busyRanges}
          className="flex-1"
        />
        <label className="flex shrink-0 items-center gap-1.5 text-[12px] text-nobra-gray-300">
          Rest of day
          <Switch
            size="sm"
            aria-label="Runs to the end of the day"
            checked={restOfDay}
            disabled={disabled || eventTime === ""}
            onChange={(on) => (on ? onEventEndTimeChange(REST_OF_DAY_END) : onRestOfDayCleared())}
          />
        </label>
      </div>
      {hoursBetween(eventTime, eventEndTime) === null && (
        <p className="text-[11px] text-nobra-gray-500">
          {durationHint(eventTime, required, sourceLabel)}
        </p>
      )}
    </div>
  );
}

export interface BookingDetailsFieldsProps extends EventDateFieldsProps {
  title: string;
  onTitleChange: (title: string) => void;
  eventLocation: string;
  onEventLocationChange: (location: string) => void;
  locationFee?: string;
  onLocationFeeChange?: (fee: string) => void;
  customNote?: string;
  onCustomNoteChange?: (note: string) => void;
  titleRequired?: boolean;
  showTitle?: boolean;
  reminderOffsets?: number[];
  onReminderOffsetsChange?: (offsets: number[]) => void;
}

export function BookingDetailsFields({
  title,
  onTitleChange,
  eventLocation,
  onEventLocationChange,
  locationFee,
  onLocationFeeChange,
  customNote,
  onCustomNoteChange,
  titleRequired = true,
  showTitle = true,
  reminderOffsets,
  onReminderOffsetsChange,
  disabled = false,
  ...dates
}: BookingDetailsFieldsProps) {
  return (
    <div className="flex flex-col gap-3">
      {showTitle && (
        <TextField
          label={titleRequired ? "Booking title" : "Booking title (optional)"}
          placeholder="e.g. Wedding, Outdoor shoot"
          value={title}
          disabled={disabled}
          onChange={(event) => onTitleChange(event.target.value)}
        />
      )}
      <EventDateFields {...dates} disabled={disabled} />
      {isPastDate(dates.eventDate) && (
        <p className="text-[11px] text-nobra-yellow">
          This date is in the past — double check it's correct.
        </p>
      )}
      <TextField
        label="Location (optional)"
        placeholder="e.g. Lagos Island"
        value={eventLocation}
        disabled={disabled}
        onChange={(event) => onEventLocationChange(event.target.value)}
      />
      {reminderOffsets && onReminderOffsetsChange && (
        <ReminderPicker
          value={reminderOffsets}
          onChange={onReminderOffsetsChange}
          disabled={disabled}
        />
      )}
      {locationFee !== undefined && onLocationFeeChange && (
        <LocationFeeField value={locationFee} onChange={onLocationFeeChange} disabled={disabled} />
      )}
      {customNote !== undefined && onCustomNoteChange && (
        <TextField
          label="Invoice note (optional)"
          placeholder="Shown to the client on the invoice"
          value={customNote}
          disabled={disabled}
          onChange={(event) => onCustomNoteChange(event.target.value)}
        />
      )}
    </div>
  );
}

function LocationFeeField({
  value,
  onChange,
  disabled,
}: {
  value: string;
  onChange: (fee: string) => void;
  disabled: boolean;
}) {
  return (
    <MoneyInput
      label="Location fee (optional)"
      hint="Travel, venue, or other fees added to the invoice."
      value={value}
      onChange={onChange}
      disabled={disabled}
    />
  );
}

/**
 * The details fields bound to a booking form's state, as both dialogs show them: a studio event
 * needs a title and keeps to one day; the location fee only where the price may still change.
 */
export function FormDetailsFields({
  state,
  update,
  event,
  withLocationFee = false,
  disabled,
}: {
  state: Pick<
    CreateFormState,
    "title" | "eventDate" | "eventEndDate" | "location" | "locationFee" | "note" | "reminders"
  >;
  update: (changes: Partial<CreateFormState>) => void;
  event: boolean;
  withLocationFee?: boolean;
  disabled: boolean;
}) {
  return (
    <BookingDetailsFields
      title={state.title}
      onTitleChange={(title) => update({ title })}
      titleRequired={event}
      eventDate={state.eventDate}
      onEventDateChange={(eventDate) => update({ eventDate })}
      eventEndDate={state.eventEndDate}
      onEventEndDateChange={(eventEndDate) => update({ eventEndDate })}
      allowMultiDay={!event}
      eventLocation={state.location}
      onEventLocationChange={(location) => update({ location })}
      locationFee={withLocationFee ? state.locationFee : undefined}
      onLocationFeeChange={(locationFee) => update({ locationFee })}
      customNote={state.note}
      onCustomNoteChange={(note) => update({ note })}
      reminderOffsets={state.reminders}
      onReminderOffsetsChange={(reminders) => update({ reminders })}
      disabled={disabled}
    />
  );
}
