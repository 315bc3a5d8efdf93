// The four lead channels' glyphs, drawn in the current text colour.
import type { ReactNode } from "react";
import { LinkIcon, MailIcon } from "../../ui";
import type { LeadPlatform } from "../lib/lead_channels";

function Glyph({ children, className }: { children: ReactNode; className?: string }) {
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
      className={className ?? "h-4 w-4 shrink-0"}
    >
      {children}
    </svg>
  );
}

export function ChannelIcon({
  platform,
  className,
}: {
  platform: LeadPlatform;
  className?: string;
}) {
  switch (platform) {
    case "instagram":
      return (
        <Glyph className={className}>
          <rect x="3" y="3" width="18" height="18" rx="5" />
          <circle cx="12" cy="12" r="4" />
          <circle cx="17.5" cy="6.5" r="0.6" fill="currentColor" />
        </Glyph>
      );
    case "whatsapp":
      return (
        <Glyph className={className}>
          <path d="M3.5 20.5l1.3-4.2A8.5 8.5 0 1 1 8 19.4z" />
          <path d="M9 8.5c0 3.5 3 6.5 6.5 6.5l1-1.6-2-1-1 1a4.5 4.5 0 0 1-2.9-2.9l1-1-1-2z" />
        </Glyph>
      );
    case "email":
      return <MailIcon className={className ?? "h-4 w-4"} />;
    case "website":
      return <LinkIcon className={className ?? "h-4 w-4"} />;
  }
}
