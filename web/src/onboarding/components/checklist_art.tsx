// The small drawings of the set-up checklist's items, one per item, in the theme's tints.
import type { ReactNode } from "react";
import { CalendarIcon, FileIcon, UploadIcon, UsersIcon, joinClassNames } from "../../ui";

function CoinIcon({ className }: { className?: string }) {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      aria-hidden="true"
      className={className}
    >
      <circle cx="12" cy="12" r="9" />
      <path d="M14.5 9.5c-.5-1-1.5-1.5-2.5-1.5-1.4 0-2.5.8-2.5 2s1.1 1.7 2.5 2 2.5.8 2.5 2-1.1 2-2.5 2c-1 0-2-.5-2.5-1.5M12 6.5V8M12 16v1.5" />
    </svg>
  );
}

function Tile({ tint, children }: { tint: string; children: ReactNode }) {
  return (
    <span
      aria-hidden="true"
      className={joinClassNames(
        "flex h-8 w-8 shrink-0 items-center justify-center rounded-[10px]",
        tint,
      )}
    >
      {children}
    </span>
  );
}

export const RateCardChecklistIllustration = () => (
  <Tile tint="bg-nobra-yellow-soft text-nobra-yellow">
    <FileIcon className="h-4 w-4" />
  </Tile>
);

export const ClientChecklistIllustration = () => (
  <Tile tint="bg-nobra-pink-soft text-nobra-pink">
    <UsersIcon className="h-4 w-4" />
  </Tile>
);

export const BookingChecklistIllustration = () => (
  <Tile tint="bg-nobra-primary-soft text-nobra-primary">
    <CalendarIcon className="h-4 w-4" />
  </Tile>
);

export const GalleryChecklistIllustration = () => (
  <Tile tint="bg-nobra-blue-soft text-nobra-blue">
    <UploadIcon className="h-4 w-4" />
  </Tile>
);

export const PaymentsChecklistIllustration = () => (
  <Tile tint="bg-nobra-green-soft text-nobra-green">
    <CoinIcon className="h-4 w-4" />
  </Tile>
);
