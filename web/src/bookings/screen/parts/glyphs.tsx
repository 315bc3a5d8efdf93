// The booking screens' own line glyphs, drawn on the kit's 24 × 24 grid.
import type { ReactNode } from "react";
import {
  CalendarIcon,
  CheckIcon,
  ClockIcon,
  CloseIcon,
  EyeIcon,
  joinClassNames,
  MailIcon,
  UsersIcon,
} from "../../../ui";
import type { BookingGlyph, ChannelGlyph } from "../../lib";

function glyph(paths: ReactNode) {
  return function Glyph({ className }: { className?: string }) {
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
        className={joinClassNames("h-3.5 w-3.5 shrink-0", className)}
      >
        {paths}
      </svg>
    );
  };
}

export const PencilGlyph = glyph(<path d="M4 20h4L19 9l-4-4L4 16v4zM14 6l4 4" />);
export const BellGlyph = glyph(<path d="M6 16V11a6 6 0 0112 0v5l2 2H4l2-2zM10 20a2 2 0 004 0" />);
export const CardGlyph = glyph(<path d="M3 6h18v12H3zM3 10h18M7 15h3" />);
export const WarningGlyph = glyph(<path d="M12 3l10 18H2L12 3zM12 10v4M12 17.5v.5" />);
export const CameraGlyph = glyph(
  <path d="M4 8h4l2-3h4l2 3h4v11H4zM12 16.5a3 3 0 100-6 3 3 0 000 6z" />,
);
export const GiftGlyph = glyph(
  <path d="M4 11h16v9H4zM3 7h18v4H3zM12 7v13M12 7c-2-4-6-3-5 0M12 7c2-4 6-3 5 0" />,
);
export const PhotoGlyph = glyph(<path d="M4 5h16v14H4zM4 16l5-5 4 4 3-3 4 4M15 9h.01" />);
export const DotsGlyph = glyph(<path d="M6 12h.01M12 12h.01M18 12h.01" />);
export const SearchGlyph = glyph(<path d="M11 18a7 7 0 100-14 7 7 0 000 14zM20 20l-4-4" />);
export const PinGlyph = glyph(
  <path d="M12 21s7-6 7-11a7 7 0 00-14 0c0 5 7 11 7 11zM12 12a2 2 0 100-4 2 2 0 000 4z" />,
);
export const CopyGlyph = glyph(<path d="M8 8h12v12H8zM4 16V4h12" />);
export const InfoGlyph = glyph(<path d="M12 21a9 9 0 100-18 9 9 0 000 18zM12 11v5M12 8h.01" />);
export const SharedGlyph = glyph(
  <path d="M16 11a3 3 0 100-6 3 3 0 000 6zM8 13a3 3 0 100-6 3 3 0 000 6zM2 20c0-3 3-5 6-5s6 2 6 5M14 15c3 0 8 1 8 5" />,
);
export const InstagramGlyph = glyph(
  <path d="M4 8a4 4 0 014-4h8a4 4 0 014 4v8a4 4 0 01-4 4H8a4 4 0 01-4-4zM12 15.5a3.5 3.5 0 100-7 3.5 3.5 0 000 7zM17 7h.01" />,
);

const STATUS_GLYPHS: Record<BookingGlyph, (props: { className?: string }) => ReactNode> = {
  clock: ClockIcon,
  pencil: PencilGlyph,
  check: CheckIcon,
  cross: CloseIcon,
  bell: BellGlyph,
  card: CardGlyph,
  warning: WarningGlyph,
  eye: EyeIcon,
  camera: CameraGlyph,
};

export function StatusGlyph({
  glyph: name,
  className,
}: {
  glyph: BookingGlyph;
  className?: string;
}) {
  const Glyph = STATUS_GLYPHS[name];
  return <Glyph className={className} />;
}

export const CHANNEL_GLYPHS: Record<ChannelGlyph, (props: { className?: string }) => ReactNode> = {
  instagram: InstagramGlyph,
  email: MailIcon,
  referral: UsersIcon,
  direct: ClockIcon,
};

export { CalendarIcon };
