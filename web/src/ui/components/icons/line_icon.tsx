// The kit's one way to draw a line icon: a 24 × 24 grid (32 × 32 for the sidebar's larger set)
// stroked (or filled) in the current text colour, 14 px (22 px on the finer grid) unless the
// caller's class names give a size of their own.
import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface IconProps {
  className?: string;
}

export interface LineIconOptions {
  /** Filled in the current colour as well as stroked (a play mark, a heart). */
  filled?: boolean;
  /** The drawing's grid: 24, or 32 for the finer sidebar drawings shown at 22 px. */
  grid?: 24 | 32;
}

const DEFAULT_SIZE = { 24: "h-3.5 w-3.5", 32: "h-[22px] w-[22px]" } as const;
const SIZE_CLASS = /(^|\s)(h|w|size)-\S+/;

/** The icon's class names: the caller's size replaces the default one. */
export function iconClassName(className: string | undefined, grid: 24 | 32 = 24): string {
  const sized = className !== undefined && SIZE_CLASS.test(className);
  return joinClassNames(!sized && DEFAULT_SIZE[grid], "shrink-0", className);
}

export function lineIcon(
  name: string,
  paths: ReactNode,
  { filled = false, grid = 24 }: LineIconOptions = {},
) {
  function Icon({ className }: IconProps) {
    return (
      <svg
        viewBox={`0 0 ${grid} ${grid}`}
        fill={filled ? "currentColor" : "none"}
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
        className={iconClassName(className, grid)}
      >
        {paths}
      </svg>
    );
  }
  Icon.displayName = name;
  return Icon;
}
