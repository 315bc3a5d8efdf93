// Inches or centimetres for every length the inspector shows.
import { joinClassNames } from "../../../ui";
import { useSpacingUnit } from "../hooks/use_spacing_unit";
import type { SpacingUnit } from "../lib/units";

const UNITS: SpacingUnit[] = ["in", "cm"];

export function UnitSwitch() {
  const [unit, setUnit] = useSpacingUnit();
  return (
    <div
      role="radiogroup"
      aria-label="Unit"
      className="inline-flex rounded-button bg-nobra-overlay p-0.5 ring-1 ring-nobra-border"
    >
      {UNITS.map((entry) => (
        <button
          key={entry}
          type="button"
          role="radio"
          aria-checked={unit === entry}
          onClick={() => setUnit(entry)}
          className={joinClassNames(
            "h-5 rounded-button px-2 text-[11px] font-medium",
            unit === entry
              ? "bg-nobra-primary text-white"
              : "text-nobra-gray-400 hover:text-nobra-fg",
          )}
        >
          {entry}
        </button>
      ))}
    </div>
  );
}
