import { useRef, useState } from "react";
import { formatTime12h } from "../../lib/calendar_dates";
import { joinClassNames } from "../../lib/class_names";
import { fieldIdFromLabel } from "../../lib/field_id";
import { formatTimeValue, parseTimeValue, toHour12 } from "../../lib/time_value";
import { FOCUS_RING } from "../../lib/tones";
import { Button } from "../button/button";
import { ClockFace } from "../clock_face/clock_face";
import { PICKER_LAYER_Z, DropdownPortal } from "../dropdown_portal/dropdown_portal";
import { usePickerDismiss } from "../dropdown_portal/use_picker_dismiss";
import { FieldFrame } from "../field_frame/field_frame";
import { ClockIcon } from "../icons/icons";
import { PickerField } from "../picker_field/picker_field";

export interface BusyRange {
  start: string;
  end: string;
  title: string;
}

export interface TimePickerProps {
  /** A time value (HH:MM, 24-hour) or empty. */
  value: string;
  onChange: (value: string) => void;
  label?: string;
  hint?: string;
  disabled?: boolean;
  placeholder?: string;
  clearable?: boolean;
  busyRanges?: BusyRange[];
  className?: string;
}

interface Pending {
  hour: number;
  minute: number;
  /** Only a chosen time is reported by "Done". */
  chosen: boolean;
}

const two = (n: number) => String(n).padStart(2, "0");

export function TimePicker({
  value,
  onChange,
  label,
  hint,
  disabled = false,
  placeholder = "Select time",
  clearable = false,
  busyRanges = [],
  className,
}: TimePickerProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const fieldRef = useRef<HTMLButtonElement>(null);
  const [open, setOpen] = useState(false);
  const [mode, setMode] = useState<"hour" | "minute">("hour");
  const [pending, setPending] = useState<Pending>({ hour: 9, minute: 0, chosen: false });
  const close = () => setOpen(false);
  usePickerDismiss(open, rootRef, close);

  const current = parseTimeValue(value);
  const pm = pending.hour >= 12;

  const toggle = () => {
    if (disabled) return;
    if (!open) {
      setMode("hour");
      setPending(current ? { ...current, chosen: true } : { hour: 9, minute: 0, chosen: false });
    }
    setOpen(!open);
  };
  const finish = (report: string | null) => {
    if (report !== null) onChange(report);
    close();
  };

  const fieldId = label ? fieldIdFromLabel(label) : undefined;
  return (
    <div ref={rootRef} className={className}>
      <FieldFrame id={fieldId} label={label} hint={hint}>
        <PickerField
          ref={fieldRef}
          id={fieldId}
          aria-label={label ?? "Pick time"}
          open={open}
          disabled={disabled}
          onToggle={toggle}
          icon={<ClockIcon />}
          text={current ? formatTime12h(value) : null}
          placeholder={placeholder}
        />
      </FieldFrame>
      <DropdownPortal
        anchorRef={fieldRef}
        open={open}
        minWidth={260}
        zIndex={PICKER_LAYER_Z}
        className="p-5"
        role="dialog"
        aria-label="Choose time"
      >
        <div className="mb-3 flex items-center justify-center gap-3">
          <div className="flex items-center text-[28px] font-semibold tabular-nums">
            {(["hour", "minute"] as const).map((part, i) => (
              <span key={part} className="flex items-center">
                {i === 1 && <span className="px-0.5 text-nobra-gray-500">:</span>}
                <button
                  type="button"
                  aria-label={part === "hour" ? "Choose hour" : "Choose minute"}
                  aria-pressed={mode === part}
                  onClick={() => setMode(part)}
                  className={joinClassNames(
                    "rounded-[8px] px-1",
                    FOCUS_RING,
                    mode === part ? "text-nobra-primary" : "text-nobra-fg",
                  )}
                >
                  {part === "hour" ? two(toHour12(pending.hour)) : two(pending.minute)}
                </button>
              </span>
            ))}
          </div>
          <div className="flex flex-col gap-1">
            {(["AM", "PM"] as const).map((period) => {
              const active = (period === "PM") === pm;
              return (
                <button
                  key={period}
                  type="button"
                  aria-pressed={active}
                  onClick={() =>
                    setPending((p) => ({ ...p, hour: (p.hour % 12) + (period === "PM" ? 12 : 0) }))
                  }
                  className={joinClassNames(
                    "rounded-[8px] px-2 py-0.5 text-[11px] font-semibold",
                    FOCUS_RING,
                    active
                      ? "bg-nobra-primary-soft text-nobra-primary"
                      : "text-nobra-gray-400 hover:text-nobra-fg",
                  )}
                >
                  {period}
                </button>
              );
            })}
          </div>
        </div>
        <div className="flex justify-center">
          <ClockFace
            mode={mode}
            hour12={toHour12(pending.hour)}
            minute={pending.minute}
            onChangeHour={(hour12) => {
              setPending((p) => ({
                ...p,
                hour: (hour12 % 12) + (p.hour >= 12 ? 12 : 0),
                chosen: true,
              }));
              setMode("minute");
            }}
            onChangeMinute={(minute) => setPending((p) => ({ ...p, minute, chosen: true }))}
          />
        </div>
        {busyRanges.length > 0 && (
          <div className="mt-3">
            <p className="mb-1.5 text-[11px] font-semibold tracking-wider text-nobra-gray-500 uppercase">
              Busy on this day
            </p>
            <ul className="flex flex-col gap-1">
              {busyRanges.map((range, i) => (
                <li key={`${range.start}-${range.end}-${i}`}>
                  <button
                    type="button"
                    title={`Not available — ${range.title}. Double-click to override.`}
                    aria-label={`${range.start} to ${range.end} is busy. Double-click to override.`}
                    onDoubleClick={() => {
                      const start = parseTimeValue(range.start);
                      if (start) setPending({ ...start, chosen: true });
                    }}
                    className="w-full rounded-[8px] bg-nobra-red-soft px-2 py-1 text-left text-[12px] text-nobra-red tabular-nums"
                  >
                    {formatTime12h(range.start)} – {formatTime12h(range.end)}
                  </button>
                </li>
              ))}
            </ul>
          </div>
        )}
        <div className="mt-4 flex gap-2">
          {clearable && value !== "" && (
            <Button
              variant="secondary"
              size="sm"
              className="flex-1 basis-0"
              onClick={() => finish("")}
            >
              Clear
            </Button>
          )}
          <Button
            size="sm"
            className="flex-1 basis-0"
            onClick={() => finish(pending.chosen ? formatTimeValue(pending) : null)}
          >
            Done
          </Button>
        </div>
      </DropdownPortal>
    </div>
  );
}
