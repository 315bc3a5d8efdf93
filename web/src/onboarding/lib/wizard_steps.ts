// The set-up's steps, the order it visits them in, and the texts and checks each step needs.
import type { Service, User } from "../../lib";

export type WizardStep = 1 | 2 | 3 | 4 | 5;

export const SETUP_WIZARD_STEPS: Record<WizardStep, string> = {
  1: "Your studio",
  2: "Rate card",
  3: "Scheduling",
  4: "Lead funnels",
  5: "Ready",
};

/** The steps shown, in order; scheduling is set up from its own screen. */
export const WIZARD_FLOW: readonly WizardStep[] = [1, 2, 4, 5];

export const FIRST_STEP = WIZARD_FLOW[0];
export const LAST_STEP = WIZARD_FLOW[WIZARD_FLOW.length - 1];

export function nextStep(step: WizardStep): WizardStep {
  const at = WIZARD_FLOW.indexOf(step);
  return WIZARD_FLOW[Math.min(at + 1, WIZARD_FLOW.length - 1)];
}

export function previousStep(step: WizardStep): WizardStep {
  const at = WIZARD_FLOW.indexOf(step);
  return WIZARD_FLOW[Math.max(at - 1, 0)];
}

/** "Step 3 of 4 · Lead funnels": the position in the flow, not the step's number. */
export function progressLine(step: WizardStep): string {
  const position = WIZARD_FLOW.indexOf(step) + 1;
  return `Step ${position} of ${WIZARD_FLOW.length} · ${SETUP_WIZARD_STEPS[step]}`;
}

/** The studio's name to start from: its own, else the user's; an empty own name stays empty. */
export function initialStudioName(user: Pick<User, "studioName" | "name">): string {
  const studio = user.studioName;
  if (typeof studio === "string") return studio.trim();
  return typeof user.name === "string" ? user.name.trim() : "";
}

export function initialLocation(user: Pick<User, "location">): string {
  return typeof user.location === "string" ? user.location.trim() : "";
}

const isBlank = (text: string) => text.trim() === "";

/** The first step goes on only when both fields hold more than white space. */
export function canLeaveStudioStep(name: string, location: string): boolean {
  return !isBlank(name) && !isBlank(location);
}

/** What stops the set-up from finishing, naming the missing field; null when nothing does. */
export function finishingProblem(name: string, location: string): string | null {
  if (isBlank(name)) return "Add your studio name";
  if (isBlank(location)) return "Add your city or location";
  return null;
}

const plural = (count: number, word: string) => `${word}${count === 1 ? "" : "s"}`;

export function packageCountNote(count: number): string {
  return `${count} ${plural(count, "package")} on your rate card`;
}

export const READY_PACKAGES_SHOWN = 3;

/** The Ready step's rate-card card: the first packages and how many more there are. */
export function readyPackages(services: readonly Service[]): {
  shown: Service[];
  more: string | null;
} {
  const shown = services.slice(0, READY_PACKAGES_SHOWN);
  const others = services.length - shown.length;
  return { shown, more: others > 0 ? `+${others} more ${plural(others, "package")}` : null };
}

export function readyHeading(name: string): string {
  const trimmed = name.trim();
  return `You're set, ${trimmed === "" ? "welcome" : trimmed}`;
}
