// Line icons on a 24 × 24 grid, stroked in the current text colour.
import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface IconProps {
  className?: string;
}

function lineIcon(name: string, paths: ReactNode) {
  function Icon({ className }: IconProps) {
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
  }
  Icon.displayName = name;
  return Icon;
}

export const ChevronLeftIcon = lineIcon("ChevronLeftIcon", <path d="M15 18l-6-6 6-6" />);
export const ChevronRightIcon = lineIcon("ChevronRightIcon", <path d="M9 18l6-6-6-6" />);
export const ChevronDownIcon = lineIcon("ChevronDownIcon", <path d="M6 9l6 6 6-6" />);
export const CloseIcon = lineIcon("CloseIcon", <path d="M18 6L6 18M6 6l12 12" />);
export const PlusIcon = lineIcon("PlusIcon", <path d="M12 5v14M5 12h14" />);
export const MinusIcon = lineIcon("MinusIcon", <path d="M5 12h14" />);
export const CheckIcon = lineIcon("CheckIcon", <path d="M20 6L9 17l-5-5" />);
export const CheckCircleIcon = lineIcon(
  "CheckCircleIcon",
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M8.5 12.5l2.5 2.5 4.5-5" />
  </>,
);
export const XCircleIcon = lineIcon(
  "XCircleIcon",
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M15 9l-6 6M9 9l6 6" />
  </>,
);
export const CalendarIcon = lineIcon(
  "CalendarIcon",
  <>
    <rect x="3.5" y="5" width="17" height="15.5" rx="2.5" />
    <path d="M3.5 10h17M8 3v4M16 3v4" />
  </>,
);
export const CalendarCheckIcon = lineIcon(
  "CalendarCheckIcon",
  <>
    <rect x="3.5" y="5" width="17" height="15.5" rx="2.5" />
    <path d="M3.5 10h17M8 3v4M16 3v4M9 15l2 2 4-4" />
  </>,
);
export const ArchiveIcon = lineIcon(
  "ArchiveIcon",
  <>
    <rect x="3" y="4" width="18" height="4.5" rx="1" />
    <path d="M5 8.5V19a1.5 1.5 0 0 0 1.5 1.5h11A1.5 1.5 0 0 0 19 19V8.5M10 12.5h4" />
  </>,
);
export const InboxIcon = lineIcon(
  "InboxIcon",
  <>
    <path d="M3.5 13.5l2.6-7.4A2 2 0 0 1 8 4.8h8a2 2 0 0 1 1.9 1.3l2.6 7.4" />
    <path d="M3.5 13.5V18a2 2 0 0 0 2 2h13a2 2 0 0 0 2-2v-4.5h-5l-1.5 2.5h-4l-1.5-2.5z" />
  </>,
);
export const UsersIcon = lineIcon(
  "UsersIcon",
  <>
    <circle cx="9" cy="8" r="3.5" />
    <path d="M2.5 20c0-3.6 2.9-6 6.5-6s6.5 2.4 6.5 6" />
    <path d="M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14.3c2.1.8 3.5 2.9 3.5 5.7" />
  </>,
);
export const ShareIcon = lineIcon(
  "ShareIcon",
  <>
    <path d="M12 3v12M7.5 7.5L12 3l4.5 4.5" />
    <path d="M5 12v6.5A2.5 2.5 0 0 0 7.5 21h9a2.5 2.5 0 0 0 2.5-2.5V12" />
  </>,
);
export const LinkIcon = lineIcon(
  "LinkIcon",
  <>
    <path d="M10 14a4.5 4.5 0 0 0 6.4 0l3-3a4.5 4.5 0 0 0-6.4-6.4l-1 1" />
    <path d="M14 10a4.5 4.5 0 0 0-6.4 0l-3 3a4.5 4.5 0 0 0 6.4 6.4l1-1" />
  </>,
);
export const InstagramIcon = lineIcon(
  "InstagramIcon",
  <>
    <rect x="3.5" y="3.5" width="17" height="17" rx="5" />
    <circle cx="12" cy="12" r="4" />
    <circle cx="17.2" cy="6.8" r="0.6" fill="currentColor" />
  </>,
);
export const WhatsAppIcon = lineIcon(
  "WhatsAppIcon",
  <>
    <path d="M20.5 12a8.5 8.5 0 0 1-12.6 7.4L3.5 20.5l1.2-4.2A8.5 8.5 0 1 1 20.5 12z" />
    <path d="M9 8.5c0 3.5 3 6.5 6.5 6.5l1-1.5-2-1-1 .8a5 5 0 0 1-2.8-2.8l.8-1-1-2z" />
  </>,
);
export const MailIcon = lineIcon(
  "MailIcon",
  <>
    <rect x="3" y="5" width="18" height="14" rx="2.5" />
    <path d="M3.5 7l8.5 6 8.5-6" />
  </>,
);
export const MessageIcon = lineIcon(
  "MessageIcon",
  <path d="M20.5 12a8 8 0 0 1-11.8 7.1L3.5 20.5l1.4-4.9A8 8 0 1 1 20.5 12z" />,
);
export const ClockIcon = lineIcon(
  "ClockIcon",
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M12 7v5l3 2" />
  </>,
);
export const LocationIcon = lineIcon(
  "LocationIcon",
  <>
    <path d="M12 21s-7-6.2-7-11.5a7 7 0 0 1 14 0C19 14.8 12 21 12 21z" />
    <circle cx="12" cy="9.5" r="2.5" />
  </>,
);
export const EyeIcon = lineIcon(
  "EyeIcon",
  <>
    <path d="M2 12s3.6-7 10-7 10 7 10 7-3.6 7-10 7S2 12 2 12z" />
    <circle cx="12" cy="12" r="3" />
  </>,
);
export const EyeOffIcon = lineIcon(
  "EyeOffIcon",
  <>
    <path d="M9.9 5.2A10.6 10.6 0 0 1 12 5c6.4 0 10 7 10 7a17.6 17.6 0 0 1-2.9 3.8M6.6 6.6C3.6 8.6 2 12 2 12s3.6 7 10 7a9.9 9.9 0 0 0 5.4-1.6" />
    <path d="M9.9 9.9a3 3 0 0 0 4.2 4.2M3 3l18 18" />
  </>,
);
export const RefreshIcon = lineIcon(
  "RefreshIcon",
  <>
    <path d="M20 11a8 8 0 0 0-14.6-4.5L4 8" />
    <path d="M4 4v4h4M4 13a8 8 0 0 0 14.6 4.5L20 16" />
    <path d="M20 20v-4h-4" />
  </>,
);
export const SunIcon = lineIcon(
  "SunIcon",
  <>
    <circle cx="12" cy="12" r="4" />
    <path d="M12 2.5v2M12 19.5v2M4.6 4.6L6 6M18 18l1.4 1.4M2.5 12h2M19.5 12h2M4.6 19.4L6 18M18 6l1.4-1.4" />
  </>,
);
export const MoonIcon = lineIcon(
  "MoonIcon",
  <path d="M20.5 14.2A8.5 8.5 0 1 1 9.8 3.5a6.8 6.8 0 0 0 10.7 10.7z" />,
);
export const MonitorIcon = lineIcon(
  "MonitorIcon",
  <>
    <rect x="3" y="4" width="18" height="12.5" rx="2" />
    <path d="M8.5 20.5h7M12 16.5v4" />
  </>,
);
export const UploadIcon = lineIcon(
  "UploadIcon",
  <>
    <path d="M12 15V4M7.5 8.5L12 4l4.5 4.5" />
    <path d="M4 15v3.5A2.5 2.5 0 0 0 6.5 21h11a2.5 2.5 0 0 0 2.5-2.5V15" />
  </>,
);
export const FileIcon = lineIcon(
  "FileIcon",
  <>
    <path d="M14 3H7a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V8z" />
    <path d="M14 3v5h5" />
  </>,
);
export const WindowMinimizeIcon = lineIcon("WindowMinimizeIcon", <path d="M6 12h12" />);
export const WindowMaximizeIcon = lineIcon(
  "WindowMaximizeIcon",
  <rect x="6" y="6" width="12" height="12" rx="1.5" />,
);
