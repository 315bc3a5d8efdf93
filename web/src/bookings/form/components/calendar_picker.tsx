// Chooses the calendar a studio event goes on; archived calendars are never offered.
import type { Calendar } from "../../../lib";
import {
  CalendarIcon,
  matchesSearch,
  PickerEmpty,
  PickerRow,
  SearchPicker,
  usePickerState,
} from "../../../ui";

export const CALENDAR_TYPE_LABELS: Record<string, string> = {
  studio: "Studio",
  resource: "Space",
  team: "Team",
};

export interface CalendarPickerProps {
  value: string;
  onChange: (calendarId: string) => void;
  calendars: Calendar[];
  loading?: boolean;
  disabled?: boolean;
  placeholder?: string;
  clearable?: boolean;
}

function CalendarGlyph({ color }: { color?: string | null }) {
  return (
    <span style={{ color: color ?? undefined }} className={color ? "" : "text-nobra-gray-400"}>
      <CalendarIcon />
    </span>
  );
}

export function CalendarPicker({
  value,
  onChange,
  calendars,
  loading = false,
  disabled = false,
  placeholder = "Select a calendar…",
  clearable = false,
}: CalendarPickerProps) {
  const picker = usePickerState();
  const current = calendars.find((calendar) => calendar.id === value);
  const offered = calendars.filter((calendar) => calendar.archived !== true);
  const typeLabel = (calendar: Calendar) => CALENDAR_TYPE_LABELS[calendar.type ?? ""] ?? "";
  const shown = offered.filter((calendar) =>
    matchesSearch(picker.search, calendar.name, calendar.description, typeLabel(calendar)),
  );
  const choose = (id: string) => {
    onChange(id);
    picker.close();
  };
  return (
    <SearchPicker
      picker={picker}
      disabled={disabled}
      label="Calendar"
      minWidth={260}
      search={
        offered.length > 0
          ? { placeholder: "Search calendars…", entryCount: offered.length }
          : undefined
      }
      trigger={
        <>
          <CalendarGlyph color={current?.color?.solid} />
          <span className={`flex-1 truncate ${current ? "" : "text-nobra-gray-500"}`}>
            {loading ? "Loading calendars…" : (current?.name ?? placeholder)}
          </span>
        </>
      }
    >
      {clearable && picker.search.trim() === "" && (
        <PickerRow chosen={value === ""} primary="No calendar" onSelect={() => choose("")} />
      )}
      {offered.length === 0 ? (
        <PickerEmpty>No calendars yet — add one in Timesheet settings.</PickerEmpty>
      ) : shown.length === 0 ? (
        <PickerEmpty>No matches</PickerEmpty>
      ) : (
        shown.map((calendar) => (
          <PickerRow
            key={calendar.id}
            chosen={calendar.id === value}
            leading={<CalendarGlyph color={calendar.color?.solid} />}
            primary={`${calendar.name}${calendar.is_default ? " · default" : ""}`}
            secondary={
              typeLabel(calendar) + (calendar.description ? ` · ${calendar.description}` : "")
            }
            onSelect={() => choose(calendar.id)}
          />
        ))
      )}
    </SearchPicker>
  );
}
