// The greeting's sun and moon and the sign-out glyph.
export function SunArt() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 56 56"
      className="h-14 w-14 shrink-0"
      data-testid="home-sun"
    >
      <circle cx="28" cy="28" r="12" className="fill-nobra-yellow" />
      <g className="stroke-nobra-yellow" strokeWidth="3" strokeLinecap="round">
        <path d="M28 6v5M28 45v5M6 28h5M45 28h5M12.4 12.4l3.5 3.5M40.1 40.1l3.5 3.5M12.4 43.6l3.5-3.5M40.1 15.9l3.5-3.5" />
      </g>
    </svg>
  );
}

export function MoonArt() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 56 56"
      className="h-14 w-14 shrink-0"
      data-testid="home-moon"
    >
      <path d="M36 10a18 18 0 1 0 10 28A15 15 0 0 1 36 10z" className="fill-nobra-blue" />
      <circle cx="44" cy="14" r="1.6" className="fill-nobra-yellow" />
      <circle cx="48" cy="24" r="1.1" className="fill-nobra-yellow" />
    </svg>
  );
}

export function SignOutIcon() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 24 24"
      className="h-4.5 w-4.5"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
    >
      <path d="M9 21H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h4M16 17l5-5-5-5M21 12H9" />
    </svg>
  );
}
