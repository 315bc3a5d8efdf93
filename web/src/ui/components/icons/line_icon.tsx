// The kit's one way to draw a line icon: a 24 × 24 grid stroked (or filled) in the current text
// colour, 14 px unless the caller's class names give a size of their own.
import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface IconProps {
  className?: string;
}

export interface LineIconOptions {
  /** Filled in the current colour as well as stroked (a play mark, a heart). */
  filled?: boolean;
}

const DEFAULT_SIZE = "h-3.5 w-3.5";
const SIZE_CLASS = /(^|\s)(h|w|size)-\S+/;

/** The icon's class names: the caller's size replaces the default one. */
export function iconClassName(className: string | undefined): string {
  const sized = className !== undefined && SIZE_CLASS.test(className);
  return joinClassNames(!sized && DEFAULT_SIZE, "shrink-0", className);
}

export function lineIcon(name: string, paths: ReactNode, { filled = false }: LineIconOptions = {}) {
  function Icon({ className }: IconProps) {
    return (
      <svg
        viewBox="0 0 24 24"
        fill={filled ? "currentColor" : "none"}
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
        className={iconClassName(className)}
      >
        {paths}
      </svg>
    );
  }
  Icon.displayName = name;
  return Icon;
}
