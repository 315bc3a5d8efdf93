// Which changes a save sends. While a weekly range is invalid nothing is sent; the refused
// changes are held and go out with the change that makes the ranges valid again.
import type { Availability, WeeklyRule } from "../../lib";
import { hasInvalidRange } from "./availability_rules";

export type AvailabilityChange = Partial<Availability>;

export interface SavePlan {
  /** null: refused for now. */
  send: AvailabilityChange | null;
  held: AvailabilityChange;
}

export function planSave(
  held: AvailabilityChange,
  change: AvailabilityChange,
  currentRules: readonly WeeklyRule[] | undefined,
): SavePlan {
  const merged = { ...held, ...change };
  if (hasInvalidRange(merged.weeklyRules ?? currentRules)) return { send: null, held: merged };
  return { send: merged, held: {} };
}

/** Numbers the saves sent; only the answer of the latest one may change the screen. */
export class SaveSequence {
  private last = 0;
  private open = 0;

  begin(): number {
    this.open += 1;
    return ++this.last;
  }

  isLatest(save: number): boolean {
    return save === this.last;
  }

  /** True when no save is left running. */
  end(): boolean {
    this.open -= 1;
    return this.open === 0;
  }
}
