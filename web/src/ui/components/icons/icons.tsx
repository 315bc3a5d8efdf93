// Line icons on a 24 × 24 grid, stroked in the current text colour.
import { lineIcon } from "./line_icon";

export { lineIcon, type IconProps, type LineIconOptions } from "./line_icon";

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
export const ImageIcon = lineIcon(
  "ImageIcon",
  <>
    <rect x="3" y="3" width="18" height="18" rx="2" />
    <circle cx="8.5" cy="8.5" r="1.5" />
    <path d="M21 15l-5-5L5 21" />
  </>,
);
export const PlayIcon = lineIcon("PlayIcon", <path d="M7 4l13 8-13 8z" />, { filled: true });
export const HeartIcon = lineIcon(
  "HeartIcon",
  <path d="M20.8 4.6a5.5 5.5 0 00-7.8 0L12 5.7l-1-1.1a5.5 5.5 0 00-7.8 7.8l1 1.1L12 21l7.8-7.5 1-1.1a5.5 5.5 0 000-7.8z" />,
  { filled: true },
);
export const NoteIcon = lineIcon(
  "NoteIcon",
  <path d="M21 15a2 2 0 01-2 2H7l-4 4V5a2 2 0 012-2h14a2 2 0 012 2z" />,
);
export const DownloadIcon = lineIcon(
  "DownloadIcon",
  <path d="M21 15v4a2 2 0 01-2 2H5a2 2 0 01-2-2v-4M7 10l5 5 5-5M12 15V3" />,
);
export const TrashIcon = lineIcon(
  "TrashIcon",
  <path d="M3 6h18M8 6V4h8v2M19 6l-1 14H6L5 6M10 11v6M14 11v6" />,
);
export const MoreIcon = lineIcon(
  "MoreIcon",
  <>
    <circle cx="5" cy="12" r="1" />
    <circle cx="12" cy="12" r="1" />
    <circle cx="19" cy="12" r="1" />
  </>,
);
export const LockIcon = lineIcon(
  "LockIcon",
  <>
    <rect x="5" y="11" width="14" height="10" rx="2" />
    <path d="M8 11V7a4 4 0 018 0v4" />
  </>,
);
export const UnlockIcon = lineIcon(
  "UnlockIcon",
  <>
    <rect x="5" y="11" width="14" height="10" rx="2" />
    <path d="M8 11V7a4 4 0 017.5-2" />
  </>,
);
export const SettingsIcon = lineIcon(
  "SettingsIcon",
  <>
    <circle cx="12" cy="12" r="3" />
    <path d="M19.4 15a1.7 1.7 0 00.3 1.8l.1.1a2 2 0 11-2.8 2.8l-.1-.1a1.7 1.7 0 00-1.8-.3 1.7 1.7 0 00-1 1.5V21a2 2 0 11-4 0v-.1a1.7 1.7 0 00-1.1-1.5 1.7 1.7 0 00-1.8.3l-.1.1a2 2 0 11-2.8-2.8l.1-.1a1.7 1.7 0 00.3-1.8 1.7 1.7 0 00-1.5-1H3a2 2 0 110-4h.1a1.7 1.7 0 001.5-1.1 1.7 1.7 0 00-.3-1.8l-.1-.1a2 2 0 112.8-2.8l.1.1a1.7 1.7 0 001.8.3H9a1.7 1.7 0 001-1.5V3a2 2 0 114 0v.1a1.7 1.7 0 001 1.5 1.7 1.7 0 001.8-.3l.1-.1a2 2 0 112.8 2.8l-.1.1a1.7 1.7 0 00-.3 1.8V9a1.7 1.7 0 001.5 1H21a2 2 0 110 4h-.1a1.7 1.7 0 00-1.5 1z" />
  </>,
);
export const PencilIcon = lineIcon("PencilIcon", <path d="M4 20h4L19 9l-4-4L4 16v4zM14 6l4 4" />);
export const BellIcon = lineIcon(
  "BellIcon",
  <path d="M6 16V11a6 6 0 0112 0v5l2 2H4l2-2zM10 20a2 2 0 004 0" />,
);
export const CardIcon = lineIcon(
  "CardIcon",
  <>
    <rect x="3" y="5.5" width="18" height="13" rx="2.5" />
    <path d="M3 10h18M7 15h3" />
  </>,
);
export const WarningIcon = lineIcon(
  "WarningIcon",
  <path d="M12 3l10 18H2L12 3zM12 10v4M12 17.5v.5" />,
);
export const CameraIcon = lineIcon(
  "CameraIcon",
  <path d="M4 8h4l2-3h4l2 3h4v11H4zM12 16.5a3 3 0 100-6 3 3 0 000 6z" />,
);
export const GiftIcon = lineIcon(
  "GiftIcon",
  <path d="M4 11h16v9H4zM3 7h18v4H3zM12 7v13M12 7c-2-4-6-3-5 0M12 7c2-4 6-3 5 0" />,
);
export const SearchIcon = lineIcon(
  "SearchIcon",
  <path d="M11 18a7 7 0 100-14 7 7 0 000 14zM20 20l-4-4" />,
);
export const FilterIcon = lineIcon("FilterIcon", <path d="M3 6h18M7 12h10M10 18h4" />);
export const TagIcon = lineIcon(
  "TagIcon",
  <>
    <path d="M20.6 13.4l-7.2 7.2a2 2 0 01-2.8 0L3 13V3h10l7.6 7.6a2 2 0 010 2.8z" />
    <circle cx="7.5" cy="7.5" r="1.5" />
  </>,
);
export const PinIcon = lineIcon(
  "PinIcon",
  <path d="M12 21s7-6 7-11a7 7 0 00-14 0c0 5 7 11 7 11zM12 12a2 2 0 100-4 2 2 0 000 4z" />,
);
export const CopyIcon = lineIcon("CopyIcon", <path d="M8 8h12v12H8zM4 16V4h12" />);
export const InfoIcon = lineIcon(
  "InfoIcon",
  <path d="M12 21a9 9 0 100-18 9 9 0 000 18zM12 11v5M12 8h.01" />,
);
export const GlobeIcon = lineIcon(
  "GlobeIcon",
  <>
    <circle cx="12" cy="12" r="9" />
    <path d="M3 12h18M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18" />
  </>,
);
export const ShieldIcon = lineIcon(
  "ShieldIcon",
  <>
    <path d="M12 3l7.5 3v5.5c0 4.5-3.2 8-7.5 9.5-4.3-1.5-7.5-5-7.5-9.5V6z" />
    <path d="M8.8 12.2l2.2 2.2 4.2-4.4" />
  </>,
);
export const BankIcon = lineIcon(
  "BankIcon",
  <path d="M3 9.5L12 4l9 5.5M5 10v7M9.7 10v7M14.3 10v7M19 10v7M3.5 20h17" />,
);
