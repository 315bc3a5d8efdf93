// The scheduling screen's header mark and the setup steps' drawings: soft tinted shapes on a
// 40 × 40 grid.
import type { ReactNode } from "react";

function illustration(shapes: ReactNode) {
  return function Illustration({ className = "h-10 w-10" }: { className?: string }) {
    return (
      <svg viewBox="0 0 40 40" className={className} aria-hidden="true" strokeWidth="1.5">
        {shapes}
      </svg>
    );
  };
}

const BLUE = "fill-nobra-blue-soft stroke-nobra-blue";
const LINE_BLUE = "fill-none stroke-nobra-blue";
const GREEN = "fill-nobra-green-soft stroke-nobra-green";
const LINE_GREEN = "fill-none stroke-nobra-green";

export const SchedulingIllustration = illustration(
  <>
    <rect x="5" y="8" width="30" height="27" rx="5" className={BLUE} />
    <path d="M5 16h30M13 5v6M27 5v6" className={LINE_BLUE} />
    <path d="M14 26l4 4 8-8" className={LINE_GREEN} />
  </>,
);

export const TimezoneIllustration = illustration(
  <>
    <circle cx="20" cy="20" r="14" className={BLUE} />
    <path d="M6 20h28M20 6c5 5 5 23 0 28M20 6c-5 5-5 23 0 28" className={LINE_BLUE} />
  </>,
);

export const WeeklyHoursIllustration = illustration(
  <>
    <rect x="5" y="9" width="30" height="24" rx="4" className={BLUE} />
    <path d="M10 16h4M18 16h4M26 16h4M10 22h4M18 22h4M10 28h4" className={LINE_BLUE} />
  </>,
);

export const SlotLengthIllustration = illustration(
  <>
    <circle cx="20" cy="21" r="13" className={BLUE} />
    <path d="M20 13v8l5 4M17 5h6" className={LINE_BLUE} />
  </>,
);

export const ConnectCalendarIllustration = illustration(
  <>
    <rect x="4" y="10" width="18" height="18" rx="4" className={BLUE} />
    <rect x="18" y="14" width="18" height="18" rx="4" className={GREEN} />
    <path d="M4 16h18M18 20h18" className={LINE_BLUE} />
  </>,
);

export const SetupDoneIllustration = illustration(
  <>
    <circle cx="20" cy="20" r="14" className={GREEN} />
    <path d="M13 20l5 5 9-10" className={LINE_GREEN} />
  </>,
);
