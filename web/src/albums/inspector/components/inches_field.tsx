// A length typed by hand, shown in the chosen unit and committed in inches when the field is
// left or Enter pressed. Text that is no length puts the shown value back.
import { useState } from "react";
import { joinClassNames } from "../../../ui";
import { MAX_SPACING_IN } from "../../model";
import {
  fieldInches,
  inchesInUnit,
  lengthFieldLabel,
  lengthFieldText,
  type SpacingUnit,
} from "../lib/units";

export interface InchesFieldProps {
  inches: number;
  unit: SpacingUnit;
  commit: (inches: number) => void;
  label: string;
  largestInches?: number;
  /** Drawn with an outline, to say no preset matches it. */
  outlined?: boolean;
  testId?: string;
}

export function InchesField({
  inches,
  unit,
  commit,
  label,
  largestInches = MAX_SPACING_IN,
  outlined = false,
  testId,
}: InchesFieldProps) {
  const shown = String(inchesInUnit(inches, unit));
  // While the user types, the field holds their text; otherwise it shows the album's value.
  const [typed, setTyped] = useState<string | null>(null);

  const finish = () => {
    if (typed === null) return;
    setTyped(null);
    const next = fieldInches(typed, unit, largestInches);
    if (next !== null) commit(next);
  };

  return (
    <span className="inline-flex items-center gap-1">
      <input
        type="text"
        inputMode="decimal"
        aria-label={lengthFieldLabel(label, unit)}
        data-testid={testId}
        value={typed ?? shown}
        onFocus={() => setTyped(shown)}
        onChange={(event) => setTyped(lengthFieldText(event.target.value))}
        onBlur={finish}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            finish();
          }
        }}
        className={joinClassNames(
          "h-7 w-14 rounded-button bg-nobra-overlay px-2 text-right text-[12px] tabular-nums text-nobra-fg outline-none focus:ring-2 focus:ring-nobra-primary",
          outlined ? "ring-1 ring-nobra-primary" : "ring-1 ring-nobra-border",
        )}
      />
      <span className="text-[11px] text-nobra-gray-500">{unit}</span>
    </span>
  );
}
