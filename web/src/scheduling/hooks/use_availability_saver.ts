// The scheduling screen's copy of the availability and its saves. Every change shows at once and
// is sent as a partial record; number fields go out together once typing pauses, and whatever is
// still waiting goes out when the screen closes. Only the latest save's answer updates the copy.
import { startTransition, useCallback, useEffect, useRef, useState } from "react";
import { updateAvailability, type Availability } from "../../lib";
import { errorText, useToast } from "../../ui";
import { DEFAULT_WEEKLY_RULES } from "../lib/availability_rules";
import { DelayedMerge } from "../lib/delayed_merge";
import { NUMBER_SAVE_DELAY_MS } from "../lib/number_fields";
import { planSave, SaveSequence, type AvailabilityChange } from "../lib/save_plan";

export const INVALID_RANGE_WARNING = "Fix the highlighted time range before this can save";

export interface AvailabilitySaver {
  local: Availability | null;
  saving: boolean;
  /** Shows the change and saves it at once. */
  change: (change: AvailabilityChange) => void;
  /** Shows the change and saves it with the other number changes once typing pauses. */
  changeNumber: (change: AvailabilityChange) => void;
}

export function useAvailabilitySaver(
  loaded: Availability | null,
  reload: () => Promise<void>,
): AvailabilitySaver {
  const { showToast } = useToast();
  const [local, setLocal] = useState<Availability | null>(null);
  const [saving, setSaving] = useState(false);
  const localRef = useRef<Availability | null>(null);
  const held = useRef<AvailabilityChange>({});
  const sequence = useRef(new SaveSequence());
  const warned = useRef(false);
  const live = useRef(true);
  const firstLoad = useRef(true);

  const setCopy = useCallback((next: Availability | null) => {
    localRef.current = next;
    setLocal(next);
  }, []);

  // The first record fills an empty week with the default hours; later ones replace the copy.
  useEffect(() => {
    if (!loaded) return;
    if (firstLoad.current && !loaded.weeklyRules?.length) {
      setCopy({ ...loaded, weeklyRules: [...DEFAULT_WEEKLY_RULES] });
    } else {
      setCopy(loaded);
    }
    firstLoad.current = false;
    held.current = {};
  }, [loaded, setCopy]);

  const saveAvailability = useCallback(
    async (change: AvailabilityChange) => {
      const plan = planSave(held.current, change, localRef.current);
      held.current = plan.held;
      if (!plan.send) {
        if (!warned.current) showToast(INVALID_RANGE_WARNING, "error");
        warned.current = true;
        return;
      }
      const save = sequence.current.begin();
      // The request goes out before the screen redraws.
      if (live.current) startTransition(() => setSaving(true));
      try {
        const answer = await updateAvailability(plan.send);
        if (live.current && sequence.current.isLatest(save)) {
          setCopy({ ...localRef.current, ...answer });
        }
      } catch (failure) {
        if (!live.current) return;
        showToast(errorText(failure) || "Could not save", "error");
        void reload();
      } finally {
        if (sequence.current.end() && live.current) setSaving(false);
      }
    },
    [reload, setCopy, showToast],
  );

  const merge = useRef<DelayedMerge<Availability> | null>(null);
  const saveRef = useRef(saveAvailability);
  saveRef.current = saveAvailability;
  merge.current ??= new DelayedMerge<Availability>(NUMBER_SAVE_DELAY_MS, (changes) => {
    void saveRef.current(changes);
  });

  useEffect(() => {
    live.current = true;
    const waiting = merge.current;
    // Numbers typed just before the screen closes are still saved.
    return () => {
      live.current = false;
      waiting?.flush();
    };
  }, []);

  const showChange = useCallback(
    (change: AvailabilityChange) => {
      if (localRef.current) setCopy({ ...localRef.current, ...change });
    },
    [setCopy],
  );

  const change = useCallback(
    (next: AvailabilityChange) => {
      void saveAvailability(next);
      startTransition(() => showChange(next));
    },
    [saveAvailability, showChange],
  );

  const changeNumber = useCallback(
    (next: AvailabilityChange) => {
      // The wait starts at the keystroke, not after the redraw it causes.
      merge.current?.add(next);
      showChange(next);
    },
    [showChange],
  );

  return { local, saving, change, changeNumber };
}
