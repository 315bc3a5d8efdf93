import { describe, expect, it } from "vitest";
import type { Service } from "../../lib";
import { isOnboardingForced, FORCE_ONBOARDING_KEY } from "./force_flag";
import {
  canLeaveStudioStep,
  finishingProblem,
  initialStudioName,
  nextStep,
  previousStep,
  progressLine,
  readyHeading,
  readyPackages,
} from "./wizard_steps";

describe("the force flag", () => {
  afterEach(() => {
    localStorage.clear();
    vi.restoreAllMocks();
  });

  it.each([
    { value: "1", forced: true },
    { value: "true", forced: false },
    { value: "01", forced: false },
    { value: " 1", forced: false },
    { value: "0", forced: false },
    { value: null, forced: false },
  ])("reads $value as $forced", ({ value, forced }) => {
    if (value !== null) localStorage.setItem(FORCE_ONBOARDING_KEY, value);
    expect(isOnboardingForced()).toBe(forced);
  });

  it("reads storage that cannot be read as off", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(isOnboardingForced()).toBe(false);
  });
});

describe("the steps", () => {
  it.each([
    { step: 1, line: "Step 1 of 4 · Your studio" },
    { step: 2, line: "Step 2 of 4 · Rate card" },
    { step: 4, line: "Step 3 of 4 · Lead funnels" },
    { step: 5, line: "Step 4 of 4 · Ready" },
  ] as const)("step $step reads $line", ({ step, line }) => {
    expect(progressLine(step)).toBe(line);
  });

  it("passes over scheduling both ways and stops at the ends", () => {
    expect([1, 2, 4, 5].map((s) => nextStep(s as 1))).toEqual([2, 4, 5, 5]);
    expect([1, 2, 4, 5].map((s) => previousStep(s as 1))).toEqual([1, 1, 2, 4]);
  });
});

describe("the studio's fields", () => {
  it.each([
    { user: { studioName: " Okafor Photo ", name: "Ben" }, name: "Okafor Photo" },
    { user: { studioName: null, name: " Ben Okafor " }, name: "Ben Okafor" },
    { user: { name: "Ben Okafor" }, name: "Ben Okafor" },
    { user: { studioName: "", name: "Ben Okafor" }, name: "" },
    { user: {}, name: "" },
  ])("start from $user", ({ user, name }) => {
    expect(initialStudioName(user)).toBe(name);
  });

  it.each([
    { name: "Okafor Photo", location: "Lagos", ok: true, problem: null },
    { name: "   ", location: "Lagos", ok: false, problem: "Add your studio name" },
    { name: "Okafor Photo", location: " \t ", ok: false, problem: "Add your city or location" },
    { name: "", location: "", ok: false, problem: "Add your studio name" },
  ])("'$name' in '$location'", ({ name, location, ok, problem }) => {
    expect(canLeaveStudioStep(name, location)).toBe(ok);
    expect(finishingProblem(name, location)).toBe(problem);
  });
});

describe("the Ready step", () => {
  const packages = (count: number) =>
    Array.from({ length: count }, (_, i): Service => ({ name: `P${i}`, basePrice: 100 }));
  it.each([
    { count: 0, shown: 0, more: null },
    { count: 3, shown: 3, more: null },
    { count: 4, shown: 3, more: "+1 more package" },
    { count: 5, shown: 3, more: "+2 more packages" },
  ])("with $count packages", ({ count, shown, more }) => {
    const ready = readyPackages(packages(count));
    expect(ready.shown).toHaveLength(shown);
    expect(ready.more).toBe(more);
  });

  it.each([
    { name: " Okafor Photo ", heading: "You're set, Okafor Photo" },
    { name: "  ", heading: "You're set, welcome" },
  ])("greets '$name'", ({ name, heading }) => expect(readyHeading(name)).toBe(heading));
});
