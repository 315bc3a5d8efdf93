// The settings pages' small drawings: line art on a 24 × 24 grid in the current colour.
import type { ReactNode } from "react";
import { joinClassNames } from "../../ui";

function drawing(paths: ReactNode) {
  return function Drawing({ className }: { className?: string }) {
    return (
      <svg
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={1.8}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        className={joinClassNames("h-5 w-5", className)}
      >
        {paths}
      </svg>
    );
  };
}

export const PictureDrawing = drawing(
  <>
    <rect x="3" y="3" width="18" height="18" rx="3" />
    <circle cx="8.5" cy="8.5" r="1.5" />
    <path d="M21 15l-5-5L5 21" />
  </>,
);
export const PolicyDrawing = drawing(
  <>
    <path d="M14 3H7a2 2 0 00-2 2v14a2 2 0 002 2h10a2 2 0 002-2V8z" />
    <path d="M14 3v5h5M9 13h6M9 17h4" />
  </>,
);
export const WalletDrawing = drawing(
  <>
    <rect x="3" y="6" width="18" height="14" rx="3" />
    <path d="M3 10h18M16 15h2M7 6l8-3 1 3" />
  </>,
);
export const TagDrawing = drawing(
  <>
    <path d="M20.6 13.4l-7.2 7.2a2 2 0 01-2.8 0L3 13V3h10l7.6 7.6a2 2 0 010 2.8z" />
    <circle cx="7.5" cy="7.5" r="1.5" />
  </>,
);
export const CalendarDrawing = drawing(
  <>
    <rect x="3" y="4" width="18" height="17" rx="3" />
    <path d="M16 2v4M8 2v4M3 10h18M8 14h3M8 17h6" />
  </>,
);
export const TeamDrawing = drawing(
  <>
    <circle cx="9" cy="8" r="3.5" />
    <path d="M2.5 20a6.5 6.5 0 0113 0M16 4.5a3.5 3.5 0 010 7M21.5 20a6.5 6.5 0 00-4-6" />
  </>,
);
export const BellDrawing = drawing(
  <>
    <path d="M18 8a6 6 0 10-12 0c0 7-3 8-3 8h18s-3-1-3-8" />
    <path d="M13.7 20a2 2 0 01-3.4 0" />
  </>,
);
export const StudioDrawing = drawing(
  <>
    <path d="M3 10l9-7 9 7v10a1 1 0 01-1 1H4a1 1 0 01-1-1z" />
    <path d="M9 21v-7h6v7" />
  </>,
);
