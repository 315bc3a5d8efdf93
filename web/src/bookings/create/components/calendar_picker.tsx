// Chooses the calendar a studio event goes on; archived calendars are never offered.
import type { Calendar } from "../../../lib";
import { CalendarIcon, DropdownPortal } from "../../../ui";
import {
  matchesSearch,
  PickerEmpty,
  PickerRow,
  PickerSearch,
  PickerTrigger,
  usePickerState,
} from "./picker_parts";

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
    <div ref={picker.rootRef}>
      <div ref={picker.anchorRef}>
        <PickerTrigger
          open={picker.open}
          disabled={disabled}
          label="Calendar"
          onToggle={() => (picker.open ? picker.close() : picker.setOpen(true))}
        >
          <CalendarGlyph color={current?.color?.solid} />
          <span className={`flex-1 truncate ${current ? "" : "text-nobra-gray-500"}`}>
            {loading ? "Loading calendars…" : (current?.name ?? placeholder)}
          </span>
        </PickerTrigger>
      </div>
      <DropdownPortal
        anchorRef={picker.anchorRef}
        open={picker.open}
        minWidth={260}
        role="listbox"
        className="max-h-[280px] overflow-y-auto"
      >
        {offered.length > 0 && (
          <PickerSearch
            value={picker.search}
            onChange={picker.setSearch}
            placeholder="Search calendars…"
            entryCount={offered.length}
          />
        )}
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
      </DropdownPortal>
    </div>
  );
}
