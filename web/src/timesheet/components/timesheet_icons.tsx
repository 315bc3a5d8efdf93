// The timesheet's own marks: the lock of a blocked date and the area's illustration.
export const LockIcon = ({ className = "h-3.5 w-3.5" }: { className?: string }) => (
  <svg viewBox="0 0 16 16" fill="none" aria-hidden="true" className={className}>
    <rect x="3" y="7" width="10" height="7" rx="1.5" stroke="currentColor" strokeWidth="1.5" />
    <path d="M5.5 7V5a2.5 2.5 0 0 1 5 0v2" stroke="currentColor" strokeWidth="1.5" />
  </svg>
);

export const TimesheetIllustration = () => (
  <svg viewBox="0 0 40 40" aria-hidden="true" className="h-10 w-10">
    <rect x="5" y="8" width="30" height="27" rx="5" fill="var(--color-nobra-primary-soft)" />
    <rect x="5" y="8" width="30" height="8" rx="4" fill="var(--color-nobra-primary)" />
    <circle cx="14" cy="24" r="2" fill="var(--color-nobra-primary)" />
    <circle cx="20" cy="24" r="2" fill="var(--color-nobra-gray-400)" />
    <circle cx="26" cy="24" r="2" fill="var(--color-nobra-gray-400)" />
  </svg>
);

/** A calendar's round colour mark. */
export const ColourDot = ({ colour, faded = false }: { colour: string; faded?: boolean }) => (
  <span
    aria-hidden="true"
    className="inline-block h-2.5 w-2.5 shrink-0 rounded-full"
    style={{ background: colour, opacity: faded ? 0.35 : 1 }}
  />
);
