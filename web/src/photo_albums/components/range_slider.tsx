// A range input whose filled part follows the value.
import type { CSSProperties, InputHTMLAttributes } from "react";
import { joinClassNames } from "../../ui";
import { rangePercent } from "../lib";

export interface RangeSliderProps extends Omit<
  InputHTMLAttributes<HTMLInputElement>,
  "type" | "min" | "max" | "value"
> {
  min?: number;
  max?: number;
  value: number;
}

export function RangeSlider({
  min = 0,
  max = 100,
  value,
  className,
  style,
  ...rest
}: RangeSliderProps) {
  return (
    <input
      {...rest}
      type="range"
      min={min}
      max={max}
      value={value}
      className={joinClassNames("nobra-range w-full accent-nobra-primary", className)}
      style={{ ...style, "--range-pct": rangePercent(value, min, max) } as CSSProperties}
    />
  );
}
