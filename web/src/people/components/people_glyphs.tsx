// Line glyphs the People area draws that the kit has no icon for.
import type { ReactNode } from "react";

interface GlyphProps {
  className?: string;
}

function glyph(paths: ReactNode) {
  return function Glyph({ className }: GlyphProps) {
    return (
      <svg
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        strokeLinecap="round"
        strokeLinejoin="round"
        aria-hidden="true"
        focusable="false"
        className={className ?? "h-3.5 w-3.5"}
      >
        {paths}
      </svg>
    );
  };
}

export { InstagramIcon as InstagramGlyph, WhatsAppIcon as WhatsAppGlyph } from "../../ui";
export const GlobeGlyph = glyph(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M3 12h18M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18" />
  </>,
);
export const PenGlyph = glyph(<path d="M4 20l4-1 11-11-3-3L5 16l-1 4zM14 6l3 3" />);
export const SpamGlyph = glyph(
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M15 9l-6 6M9 9l6 6" />
  </>,
);
export const CardGlyph = glyph(
  <>
    <rect x="3" y="5.5" width="18" height="13" rx="2.5" />
    <path d="M3 10h18M7 15h3" />
  </>,
);
export const ShieldGlyph = glyph(
  <>
    <path d="M12 3l7.5 3v5.5c0 4.5-3.2 8-7.5 9.5-4.3-1.5-7.5-5-7.5-9.5V6z" />
    <path d="M8.8 12.2l2.2 2.2 4.2-4.4" />
  </>,
);
export const BankGlyph = glyph(
  <>
    <path d="M3 9.5L12 4l9 5.5M5 10v7M9.7 10v7M14.3 10v7M19 10v7M3.5 20h17" />
  </>,
);
