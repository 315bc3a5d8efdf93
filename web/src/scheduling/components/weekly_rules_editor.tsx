// The weekly hours: a card per day with its switch and time ranges. Invalid ranges are marked;
// the editor hands every change up as the whole new list and saves nothing itself.
import type { WeeklyRule } from "../../lib";
import { Button, Card, Switch, joinClassNames } from "../../ui";
import { isValidTimeRange } from "../lib/availability_rules";
import {
  addRange,
  DAY_NAMES,
  dayRanges,
  removeRange,
  setDayAvailable,
  updateRange,
} from "../lib/weekly_rules";

export interface WeeklyRulesEditorProps {
  weeklyRules: WeeklyRule[];
  onChange: (rules: WeeklyRule[]) => void;
}

const timeInputClass = (invalid: boolean) =>
  joinClassNames(
    "h-8 rounded-button bg-nobra-overlay px-2 text-[13px] text-nobra-fg ring-1",
    invalid ? "ring-nobra-red" : "ring-nobra-border",
  );

export function WeeklyRulesEditor({ weeklyRules, onChange }: WeeklyRulesEditorProps) {
  return (
    <div className="flex flex-col gap-2" data-testid="weekly-rules-editor">
      {DAY_NAMES.map((name, day) => {
        const ranges = dayRanges(weeklyRules, day);
        const available = ranges.length > 0;
        return (
          <Card
            key={name}
            data-testid={`weekly-day-${day}`}
            className={joinClassNames("flex gap-3 p-3", !available && "opacity-60")}
          >
            <div className="flex w-20 shrink-0 items-center gap-2 self-start pt-1">
              <Switch
                size="sm"
                checked={available}
                aria-label={name}
                onChange={(on) => onChange(setDayAvailable(weeklyRules, day, on))}
              />
              <span className="text-[13px] font-medium text-nobra-fg">{name}</span>
            </div>
            {available ? (
              <div className="flex flex-1 flex-col gap-2">
                {ranges.map(({ rule, index }) => {
                  const invalid = !isValidTimeRange(rule.startTime, rule.endTime);
                  return (
                    <div key={index} className="flex flex-col gap-1">
                      <div className="flex items-center gap-2 text-[13px] text-nobra-gray-400">
                        <input
                          type="time"
                          aria-label={`${name} start time`}
                          value={rule.startTime}
                          className={timeInputClass(invalid)}
                          onChange={(e) =>
                            onChange(updateRange(weeklyRules, index, { startTime: e.target.value }))
                          }
                        />
                        to
                        <input
                          type="time"
                          aria-label={`${name} end time`}
                          value={rule.endTime}
                          className={timeInputClass(invalid)}
                          onChange={(e) =>
                            onChange(updateRange(weeklyRules, index, { endTime: e.target.value }))
                          }
                        />
                        {ranges.length > 1 && (
                          <Button
                            variant="ghost"
                            size="sm"
                            aria-label="Remove range"
                            onClick={() => onChange(removeRange(weeklyRules, index))}
                          >
                            Remove
                          </Button>
                        )}
                      </div>
                      {invalid && (
                        <p className="text-[12px] text-nobra-red">
                          End time must be after start time.
                        </p>
                      )}
                    </div>
                  );
                })}
                <div>
                  <Button
                    variant="ghost"
                    size="sm"
                    onClick={() => onChange(addRange(weeklyRules, day))}
                  >
                    + Add range
                  </Button>
                </div>
              </div>
            ) : (
              <span className="self-center text-[13px] text-nobra-gray-500">Unavailable</span>
            )}
          </Card>
        );
      })}
    </div>
  );
}
