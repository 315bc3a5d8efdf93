// Dates that are blocked or keep their own hours, shown in date order.
import { useState } from "react";
import type { DateOverride } from "../../lib";
import { Button, Card, DatePicker, Tabs, joinClassNames } from "../../ui";
import { isValidTimeRange } from "../lib/availability_rules";
import {
  addBlockedDate,
  customRange,
  overrideRows,
  removeOverride,
  setOverrideTime,
  setOverrideType,
} from "../lib/date_overrides";

export interface DateOverridesEditorProps {
  dateOverrides: DateOverride[];
  onChange: (overrides: DateOverride[]) => void;
}

const TYPE_OPTIONS: { value: DateOverride["type"]; label: string }[] = [
  { value: "blocked", label: "Blocked" },
  { value: "custom_hours", label: "Custom hours" },
];

const timeInputClass = (invalid: boolean) =>
  joinClassNames(
    "h-8 rounded-button bg-nobra-overlay px-2 text-[13px] text-nobra-fg ring-1",
    invalid ? "ring-nobra-red" : "ring-nobra-border",
  );

export function DateOverridesEditor({ dateOverrides, onChange }: DateOverridesEditorProps) {
  const [picked, setPicked] = useState("");

  const add = () => {
    const next = addBlockedDate(dateOverrides, picked);
    if (!next) return;
    onChange(next);
    setPicked("");
  };

  return (
    <div className="flex flex-col gap-3" data-testid="date-overrides-editor">
      {dateOverrides.length === 0 ? (
        <p className="text-[13px] text-nobra-gray-500">
          No overrides — every week follows your weekly hours.
        </p>
      ) : (
        overrideRows(dateOverrides).map(({ override, index }) => {
          const range = customRange(override);
          const invalid =
            override.type === "custom_hours" && !isValidTimeRange(range.startTime, range.endTime);
          return (
            <Card key={index} className="flex flex-wrap items-center gap-3 p-3">
              <span className="w-28 text-[13px] font-medium text-nobra-fg">{override.date}</span>
              <Tabs
                size="sm"
                equalWidth={false}
                options={TYPE_OPTIONS}
                value={override.type}
                onChange={(type) => onChange(setOverrideType(dateOverrides, index, type))}
                aria-label={`Override type for ${override.date}`}
              />
              {override.type === "custom_hours" && (
                <span className="flex items-center gap-2 text-[13px] text-nobra-gray-400">
                  <input
                    type="time"
                    aria-label={`Start time for ${override.date}`}
                    value={range.startTime}
                    className={timeInputClass(invalid)}
                    onChange={(e) =>
                      onChange(setOverrideTime(dateOverrides, index, { startTime: e.target.value }))
                    }
                  />
                  –
                  <input
                    type="time"
                    aria-label={`End time for ${override.date}`}
                    value={range.endTime}
                    className={timeInputClass(invalid)}
                    onChange={(e) =>
                      onChange(setOverrideTime(dateOverrides, index, { endTime: e.target.value }))
                    }
                  />
                </span>
              )}
              {invalid && (
                <p className="w-full text-[12px] text-nobra-red">
                  End time must be after start time.
                </p>
              )}
              <Button
                variant="ghost"
                size="sm"
                className="ml-auto"
                aria-label={`Remove override for ${override.date}`}
                onClick={() => onChange(removeOverride(dateOverrides, index))}
              >
                Remove
              </Button>
            </Card>
          );
        })
      )}
      <div className="flex items-end gap-2">
        <DatePicker value={picked} onChange={setPicked} placeholder="Pick a date" size="sm" />
        <Button size="sm" disabled={!picked} onClick={add}>
          Add
        </Button>
      </div>
    </div>
  );
}
