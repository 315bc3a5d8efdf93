// The envelope-and-person mark of the invite and assign dialogs.
export function EnvelopePersonIcon() {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.8}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className="h-5 w-5"
    >
      <rect x="2" y="5" width="14" height="11" rx="2" />
      <path d="M2 7l7 5 7-5" />
      <circle cx="18.5" cy="14.5" r="2.5" />
      <path d="M14.5 21a4 4 0 018 0" />
    </svg>
  );
}

/** Two people: the sign beside a booking shared with the user, and the empty team lists. */
export function SharedBookingIcon({ className }: { className?: string }) {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className={className ?? "h-3.5 w-3.5"}
    >
      <circle cx="9" cy="8" r="3.5" />
      <path d="M2.5 20a6.5 6.5 0 0113 0M16 4.5a3.5 3.5 0 010 7M21.5 20a6.5 6.5 0 00-4-6" />
    </svg>
  );
}
