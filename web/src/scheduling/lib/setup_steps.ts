// The scheduling setup's steps and how many of its four choices are done.
import type { WeeklyRule } from "../../lib";

export const SCHEDULING_SETUP_STEPS = [
  { step: 1, title: "Timezone" },
  { step: 2, title: "Weekly hours" },
  { step: 3, title: "Slot length" },
  { step: 4, title: "Connect calendar" },
  { step: 5, title: "Done" },
] as const;

export const SETUP_STEP_COUNT = SCHEDULING_SETUP_STEPS.length;

export interface SetupChoices {
  step: number;
  timezone: string;
  weeklyRules: readonly WeeklyRule[];
  durationText: string;
}

export const slotLengthChosen = (text: string) => {
  const value = Number(text);
  return !Number.isNaN(value) && value !== 0;
};

export function setupDoneCount(choices: SetupChoices): number {
  return [
    choices.timezone !== "",
    choices.weeklyRules.length > 0,
    slotLengthChosen(choices.durationText),
    choices.step >= 4,
  ].filter(Boolean).length;
}

export const rangesSummary = (count: number) => `${count} ${count === 1 ? "range" : "ranges"} set`;
