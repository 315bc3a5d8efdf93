// Line art of the gallery list: the empty-state pictures and the cover placeholder.
interface ArtProps {
  className?: string;
}

export function GalleryPlaceholderArt({ className }: ArtProps) {
  return (
    <svg viewBox="0 0 48 48" fill="none" aria-hidden="true" className={className}>
      <rect x="6" y="10" width="36" height="28" rx="5" stroke="currentColor" strokeWidth="2" />
      <circle cx="17" cy="20" r="3.5" stroke="currentColor" strokeWidth="2" />
      <path
        d="M8 34l10-9 7 6 6-5 9 8"
        stroke="currentColor"
        strokeWidth="2"
        strokeLinejoin="round"
      />
    </svg>
  );
}

export function SearchEmptyArt({ className }: ArtProps) {
  return (
    <svg viewBox="0 0 48 48" fill="none" aria-hidden="true" className={className}>
      <circle cx="21" cy="21" r="11" stroke="currentColor" strokeWidth="2" />
      <path d="M29 29l9 9" stroke="currentColor" strokeWidth="2.5" strokeLinecap="round" />
      <path d="M17 21h8" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
    </svg>
  );
}

export function SharedEmptyArt({ className }: ArtProps) {
  return (
    <svg viewBox="0 0 48 48" fill="none" aria-hidden="true" className={className}>
      <circle cx="17" cy="18" r="5" stroke="currentColor" strokeWidth="2" />
      <circle cx="32" cy="18" r="5" stroke="currentColor" strokeWidth="2" />
      <path
        d="M8 36c1.5-6 5-9 9-9s7.5 3 9 9M26 30c1.4-2 3.5-3 6-3 4 0 7.5 3 9 9"
        stroke="currentColor"
        strokeWidth="2"
        strokeLinecap="round"
      />
    </svg>
  );
}

export function WarningArt({ className }: ArtProps) {
  return (
    <svg viewBox="0 0 48 48" fill="none" aria-hidden="true" className={className}>
      <path d="M24 8l18 31H6L24 8z" stroke="currentColor" strokeWidth="2" strokeLinejoin="round" />
      <path d="M24 20v9" stroke="currentColor" strokeWidth="2.5" strokeLinecap="round" />
      <circle cx="24" cy="34" r="1.5" fill="currentColor" />
    </svg>
  );
}
