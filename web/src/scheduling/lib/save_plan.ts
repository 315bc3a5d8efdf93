// Which changes a save sends. While a weekly range or a date's custom hours are invalid nothing
// is sent; the refused changes are held and go out with the change that makes them valid again.
import type { Availability } from "../../lib";
import { hasInvalidCustomHours, hasInvalidRange } from "./availability_rules";

export type AvailabilityChange = Partial<Availability>;

export interface SavePlan {
  /** null: refused for now. */
  send: AvailabilityChange | null;
  held: AvailabilityChange;
}

export function planSave(
  held: AvailabilityChange,
  change: AvailabilityChange,
  current: Pick<Availability, "weeklyRules" | "dateOverrides"> | null | undefined,
): SavePlan {
  const merged = { ...held, ...change };
  const invalid =
    hasInvalidRange(merged.weeklyRules ?? current?.weeklyRules) ||
    hasInvalidCustomHours(merged.dateOverrides ?? current?.dateOverrides);
  if (invalid) return { send: null, held: merged };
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
