/** The money area's mark: a coin over a note. */
export function MoneyIllustration({ className }: { className?: string }) {
  return (
    <svg viewBox="0 0 40 40" className={className} aria-hidden="true">
      <rect
        x="4"
        y="10"
        width="28"
        height="18"
        rx="4"
        className="fill-nobra-green-soft stroke-nobra-green"
        strokeWidth="1.5"
      />
      <circle cx="18" cy="19" r="4" className="fill-none stroke-nobra-green" strokeWidth="1.5" />
      <circle
        cx="29"
        cy="27"
        r="7"
        className="fill-nobra-yellow-soft stroke-nobra-yellow"
        strokeWidth="1.5"
      />
      <path
        d="M29 23.5v7M27 25.5h3a1.2 1.2 0 010 2.4h-2a1.2 1.2 0 000 2.4h3"
        className="fill-none stroke-nobra-yellow"
        strokeWidth="1.2"
      />
    </svg>
  );
}
