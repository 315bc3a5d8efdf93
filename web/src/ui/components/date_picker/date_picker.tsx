import { useRef, useState } from "react";
import { monthGridCells, shiftMonth, toLocalDateKey } from "../../lib/calendar_dates";
import { joinClassNames } from "../../lib/class_names";
import { parseDateKey } from "../../lib/date_keys";
import { fieldIdFromLabel } from "../../lib/field_id";
import { FOCUS_RING } from "../../lib/tones";
import { PICKER_LAYER_Z, DropdownPortal } from "../dropdown_portal/dropdown_portal";
import { usePickerDismiss } from "../dropdown_portal/use_picker_dismiss";
import { FieldFrame } from "../field_frame/field_frame";
import { CalendarIcon, ChevronLeftIcon, ChevronRightIcon } from "../icons/icons";
import { IconButton } from "../icon_button/icon_button";
import { PickerField } from "../picker_field/picker_field";

export interface DatePickerProps {
  /** A date key (YYYY-MM-DD) or empty. */
  value: string;
  onChange: (value: string) => void;
  label?: string;
  hint?: string;
  disabled?: boolean;
  placeholder?: string;
  size?: "md" | "sm";
  min?: string;
  max?: string;
  clearable?: boolean;
}

const WEEKDAYS = ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"];

const displayDate = (date: Date) =>
  date.toLocaleDateString("en-GB", { day: "numeric", month: "short", year: "numeric" });
const dayName = (date: Date) =>
  date.toLocaleDateString("en-GB", { day: "numeric", month: "long", year: "numeric" });
const monthTitle = (date: Date) =>
  date.toLocaleDateString("en-GB", { month: "long", year: "numeric" });

export function DatePicker({
  value,
  onChange,
  label,
  hint,
  disabled = false,
  placeholder = "Pick date",
  size = "md",
  min,
  max,
  clearable = false,
}: DatePickerProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const fieldRef = useRef<HTMLButtonElement>(null);
  const [open, setOpen] = useState(false);
  const [shownMonth, setShownMonth] = useState(() => shiftMonth(new Date(), 0));
  const close = () => setOpen(false);
  usePickerDismiss(open, rootRef, close);

  const selected = parseDateKey(value);
  const text = selected ? displayDate(selected) : placeholder;

  const toggle = () => {
    if (disabled) return;
    if (!open) setShownMonth(shiftMonth(selected ?? new Date(), 0));
    setOpen(!open);
  };
  const pick = (key: string) => {
    onChange(key);
    close();
  };

  const compact = size === "sm" && !label && !hint;
  const fieldId = label ? fieldIdFromLabel(label) : "date-picker";
  const field = compact ? (
    <button
      ref={fieldRef}
      type="button"
      aria-label="Pick date"
      aria-expanded={open}
      disabled={disabled}
      onClick={toggle}
      className={joinClassNames(
        "inline-flex h-7 items-center gap-1.5 rounded-button bg-nobra-overlay px-2.5 text-[12px] text-nobra-fg ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:opacity-50",
        FOCUS_RING,
      )}
    >
      <CalendarIcon className="text-nobra-gray-400" />
      <span className={selected ? undefined : "text-nobra-gray-500"}>{text}</span>
    </button>
  ) : (
    <PickerField
      ref={fieldRef}
      id={fieldId}
      open={open}
      disabled={disabled}
      onToggle={toggle}
      icon={<CalendarIcon />}
      text={selected ? displayDate(selected) : null}
      placeholder={placeholder}
    />
  );

  const todayKey = toLocalDateKey(new Date());
  return (
    <div ref={rootRef} className={compact ? "inline-block" : undefined}>
      {compact ? (
        field
      ) : (
        <FieldFrame id={fieldId} label={label} hint={hint}>
          {field}
        </FieldFrame>
      )}
      <DropdownPortal
        anchorRef={fieldRef}
        open={open}
        minWidth={280}
        zIndex={PICKER_LAYER_Z}
        className="p-3"
        role="dialog"
        aria-label="Choose date"
      >
        <div className="mb-2 flex items-center justify-between">
          <IconButton
            size="sm"
            aria-label="Previous month"
            onClick={() => setShownMonth(shiftMonth(shownMonth, -1))}
          >
            <ChevronLeftIcon />
          </IconButton>
          <span className="text-[13px] font-semibold text-nobra-fg">{monthTitle(shownMonth)}</span>
          <IconButton
            size="sm"
            aria-label="Next month"
            onClick={() => setShownMonth(shiftMonth(shownMonth, 1))}
          >
            <ChevronRightIcon />
          </IconButton>
        </div>
        <div className="grid grid-cols-7 gap-0.5 text-center">
          {WEEKDAYS.map((day) => (
            <span key={day} className="py-1 text-[11px] font-medium text-nobra-gray-500">
              {day}
            </span>
          ))}
          {monthGridCells(shownMonth, 1).map((cell) => {
            if (!cell.date) return <span key={cell.key} />;
            const key = cell.key;
            const outOfRange = (min !== undefined && key < min) || (max !== undefined && key > max);
            const isSelected = key === value.trim();
            return (
              <button
                key={key}
                type="button"
                aria-label={dayName(cell.date)}
                aria-pressed={isSelected}
                disabled={outOfRange}
                onClick={() => pick(key)}
                className={joinClassNames(
                  "h-8 rounded-[10px] text-[12px] tabular-nums transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-30",
                  FOCUS_RING,
                  isSelected
                    ? "bg-nobra-primary text-white"
                    : "text-nobra-fg hover:bg-nobra-overlay-hover",
                  key === todayKey && !isSelected && "ring-1 ring-nobra-primary",
                )}
              >
                {cell.day}
              </button>
            );
          })}
        </div>
        {clearable && value !== "" && (
          <button
            type="button"
            onClick={() => pick("")}
            className="mt-2 w-full rounded-[10px] py-1.5 text-[12px] text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg"
          >
            Clear date
          </button>
        )}
      </DropdownPortal>
    </div>
  );
}
