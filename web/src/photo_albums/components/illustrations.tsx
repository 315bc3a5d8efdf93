// Small line drawings of the album screens, in the theme's colours.
import type { ReactNode } from "react";

function Drawing({
  children,
  size = 40,
  className,
}: {
  children: ReactNode;
  size?: number;
  className?: string;
}) {
  return (
    <svg
      viewBox={`0 0 ${size} ${size}`}
      width={className ? undefined : size}
      height={className ? undefined : size}
      className={className}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.6}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      {children}
    </svg>
  );
}

export const BookingStepIllustration = () => (
  <Drawing>
    <rect x="7" y="9" width="26" height="24" rx="4" className="text-nobra-primary" />
    <path d="M7 16h26M14 6v6M26 6v6" />
    <circle cx="15" cy="23" r="1.6" fill="currentColor" />
    <circle cx="21" cy="23" r="1.6" fill="currentColor" className="text-nobra-primary" />
  </Drawing>
);

export const CollectionsStepIllustration = () => (
  <Drawing>
    <rect x="11" y="6" width="22" height="18" rx="3" opacity="0.45" />
    <rect x="7" y="11" width="22" height="18" rx="3" opacity="0.7" />
    <rect x="4" y="16" width="22" height="18" rx="3" className="text-nobra-primary" />
    <path d="M8 30l5-6 4 4 3-3 4 5" />
  </Drawing>
);

export const SizeStepIllustration = () => (
  <Drawing>
    <rect x="8" y="8" width="20" height="24" rx="2.5" className="text-nobra-primary" />
    <path d="M32 8v24M30 10l2-2 2 2M30 30l2 2 2-2M8 35h20" />
  </Drawing>
);

export const SelectPhotosIllustration = () => (
  <Drawing>
    <rect x="5" y="7" width="13" height="12" rx="2" />
    <rect x="22" y="7" width="13" height="12" rx="2" className="text-nobra-primary" />
    <rect x="5" y="23" width="13" height="12" rx="2" className="text-nobra-primary" />
    <rect x="22" y="23" width="13" height="12" rx="2" />
    <path d="M25.5 13l2 2 4-4M8.5 29l2 2 4-4" className="text-nobra-primary" />
  </Drawing>
);

/** An open book, sized by its class (64 × 64 by default). */
export function OpenBookIllustration({ className }: { className?: string }) {
  return (
    <svg
      viewBox="0 0 64 64"
      width={className ? undefined : 64}
      height={className ? undefined : 64}
      className={className}
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
    >
      <path d="M32 18c-6-4-14-5-24-4v34c10-1 18 0 24 4 6-4 14-5 24-4V14c-10-1-18 0-24 4z" />
      <path d="M32 18v34" className="text-nobra-primary" />
      <path
        d="M14 24c4 0 8 1 12 3M14 31c4 0 8 1 12 3M38 27c4-2 8-3 12-3M38 34c4-2 8-3 12-3"
        opacity="0.6"
      />
    </svg>
  );
}

/** The drawings the setup tour's steps name. */
export const SETUP_TOUR_ILLUSTRATIONS: Readonly<Record<string, () => ReactNode>> = {
  booking: () => <BookingStepIllustration />,
  collections: () => <CollectionsStepIllustration />,
  size: () => <SizeStepIllustration />,
  photos: () => <SelectPhotosIllustration />,
  book: () => <OpenBookIllustration className="h-10 w-10" />,
};

/** A key cap in a tour's text. */
export function Kbd({ children }: { children: ReactNode }) {
  return (
    <kbd className="rounded-md bg-nobra-overlay px-1.5 py-0.5 font-sans text-[11px] font-semibold ring-1 ring-nobra-border">
      {children}
    </kbd>
  );
}
