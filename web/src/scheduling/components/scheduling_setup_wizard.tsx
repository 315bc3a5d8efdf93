// The first visit's setup: timezone, weekly hours, slot length and an optional calendar, saved
// together at the end. It does not turn scheduling on.
import { useState } from "react";
import { updateAvailability, type Availability, type WeeklyRule } from "../../lib";
import { Button, SelectField, StatusPill, TextField, errorText } from "../../ui";
import { DEFAULT_WEEKLY_RULES, timezoneChoices } from "../lib/availability_rules";
import { numberFieldValue } from "../lib/number_fields";
import {
  rangesSummary,
  SCHEDULING_SETUP_STEPS,
  SETUP_STEP_COUNT,
  setupDoneCount,
  slotLengthChosen,
} from "../lib/setup_steps";
import { CalendarSyncCard } from "./calendar_sync_card";
import {
  ConnectCalendarIllustration,
  SetupDoneIllustration,
  SlotLengthIllustration,
  TimezoneIllustration,
  WeeklyHoursIllustration,
} from "./scheduling_illustrations";
import { WeeklyRulesEditor } from "./weekly_rules_editor";

export interface SchedulingSetupWizardProps {
  availability: Availability;
  onComplete: () => Promise<void>;
}

const STEP_ILLUSTRATIONS = [
  TimezoneIllustration,
  WeeklyHoursIllustration,
  SlotLengthIllustration,
  ConnectCalendarIllustration,
  SetupDoneIllustration,
];

const STEP_TEXT: Record<number, { heading: string; text: string }> = {
  1: {
    heading: "Set your timezone",
    text: 'Clients see booking times in their own timezone — this is just what "9am" means for you.',
  },
  2: {
    heading: "Weekly hours",
    text: "When are you generally available? You can add exceptions for specific dates later.",
  },
  3: {
    heading: "Slot length",
    text: "Default length of a bookable slot. Packages with their own duration override this.",
  },
  4: {
    heading: "Connect a calendar",
    text: "Optional — connecting Google or Outlook means an existing meeting also blocks that slot here, so you can't get double-booked. Skip this and connect later if you'd rather.",
  },
  5: {
    heading: "You're set",
    text: "Clients can now book sessions directly from your availability.",
  },
};

export function SchedulingSetupWizard({ availability, onComplete }: SchedulingSetupWizardProps) {
  const [step, setStep] = useState(1);
  const [timezone, setTimezone] = useState(availability.timezone ?? "");
  const [weeklyRules, setWeeklyRules] = useState<WeeklyRule[]>(
    availability.weeklyRules?.length ? availability.weeklyRules : [...DEFAULT_WEEKLY_RULES],
  );
  const [durationText, setDurationText] = useState(String(availability.durationMinutes || 60));
  const [finishing, setFinishing] = useState(false);
  const [error, setError] = useState("");

  const done = setupDoneCount({ step, timezone, weeklyRules, durationText });
  const title = SCHEDULING_SETUP_STEPS[step - 1].title;
  const StepIllustration = STEP_ILLUSTRATIONS[step - 1];

  const finish = async () => {
    setFinishing(true);
    setError("");
    try {
      await updateAvailability({
        timezone: timezone || null,
        weeklyRules,
        durationMinutes: numberFieldValue("durationMinutes", durationText) ?? 60,
        hasCompletedSchedulingOnboarding: true,
      });
      await onComplete();
    } catch (failure) {
      setError(errorText(failure) || "Could not finish setup");
      setFinishing(false);
    }
  };

  const summary: [string, string, boolean][] = [
    ["Timezone: ", timezone || "—", timezone !== ""],
    ["Weekly hours: ", rangesSummary(weeklyRules.length), weeklyRules.length > 0],
    ["Slot length: ", `${durationText || 60} minutes`, slotLengthChosen(durationText)],
  ];

  return (
    <div className="mx-auto flex w-[480px] flex-col gap-5 py-10" data-testid="scheduling-wizard">
      <div className="flex items-center gap-3">
        <div className="h-1.5 flex-1 overflow-hidden rounded-full bg-nobra-overlay">
          <div
            className="h-full bg-nobra-primary"
            style={{ width: `${(step / SETUP_STEP_COUNT) * 100}%` }}
          />
        </div>
        <StatusPill tone="shared">{done} of 4</StatusPill>
      </div>
      <div className="text-[12px] text-nobra-gray-500">
        Step {step} of {SETUP_STEP_COUNT} · {title}
      </div>
      <StepIllustration className="h-14 w-14" />
      <div>
        <h2 className="text-[20px] font-semibold text-nobra-fg">{STEP_TEXT[step].heading}</h2>
        <p className="mt-1 text-[13px] text-nobra-gray-400">{STEP_TEXT[step].text}</p>
      </div>

      {step === 1 && (
        <SelectField
          label="Timezone"
          value={timezone}
          autoFocus
          onChange={(e) => setTimezone(e.target.value)}
        >
          <option value="" disabled>
            Select a timezone
          </option>
          {timezoneChoices(availability.timezone).map((zone) => (
            <option key={zone} value={zone}>
              {zone}
            </option>
          ))}
        </SelectField>
      )}
      {step === 2 && <WeeklyRulesEditor weeklyRules={weeklyRules} onChange={setWeeklyRules} />}
      {step === 3 && (
        <TextField
          label="Duration (minutes)"
          type="number"
          min={5}
          value={durationText}
          onChange={(e) => setDurationText(e.target.value)}
        />
      )}
      {step === 4 && <CalendarSyncCard />}
      {step === 5 && (
        <ul className="flex flex-col gap-1 text-[13px]">
          {summary.map(([label, value, highlighted]) => (
            <li key={label} className={highlighted ? "text-nobra-fg" : "text-nobra-gray-500"}>
              {label}
              {value}
            </li>
          ))}
          <li className="text-nobra-gray-500">
            Calendar: connect anytime from Scheduling settings
          </li>
        </ul>
      )}

      {error && <p className="text-[13px] text-nobra-red">{error}</p>}
      <div className="flex items-center justify-end gap-2">
        {step > 1 && (
          <Button variant="secondary" disabled={finishing} onClick={() => setStep(step - 1)}>
            Back
          </Button>
        )}
        {step < SETUP_STEP_COUNT ? (
          <Button
            disabled={finishing || (step === 1 && !timezone)}
            onClick={() => setStep(step + 1)}
          >
            Continue
          </Button>
        ) : (
          <Button disabled={finishing} onClick={() => void finish()}>
            {finishing ? "Finishing…" : "Start booking clients"}
          </Button>
        )}
      </div>
      {step === 4 && (
        <button
          type="button"
          className="self-center text-[13px] text-nobra-gray-400 underline hover:text-nobra-fg"
          onClick={() => setStep(5)}
        >
          Skip for now
        </button>
      )}
    </div>
  );
}
