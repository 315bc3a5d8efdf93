// The sidebar's icons: finer drawings on a 32 × 32 grid, shown at 22 px beside the area names.
import { lineIcon } from "./line_icon";

const SIDEBAR = { grid: 32 } as const;

export const DashboardIcon = lineIcon(
  "DashboardIcon",
  <>
    <rect x="5" y="5" width="9" height="11" rx="2.5" />
    <rect x="18" y="5" width="9" height="7" rx="2.5" />
    <rect x="5" y="20" width="9" height="7" rx="2.5" />
    <rect x="18" y="16" width="9" height="11" rx="2.5" />
  </>,
  SIDEBAR,
);

export const GalleriesIcon = lineIcon(
  "GalleriesIcon",
  <>
    <rect x="4" y="7" width="20" height="18" rx="3" />
    <path d="M8 3.5h17a3 3 0 0 1 3 3V21" />
    <circle cx="10.5" cy="13" r="2" />
    <path d="M4.5 22.5l6-6 4.5 4.5 3-3 5.5 5.5" />
  </>,
  SIDEBAR,
);

export const BookingsIcon = lineIcon(
  "BookingsIcon",
  <>
    <rect x="4.5" y="7" width="23" height="20" rx="3.5" />
    <path d="M4.5 13.5h23M11 4v5M21 4v5" />
    <path d="M11.5 20l3 3 6-6" />
  </>,
  SIDEBAR,
);

export const TimesheetIcon = lineIcon(
  "TimesheetIcon",
  <>
    <circle cx="16" cy="16" r="11.5" />
    <path d="M16 9.5V16l4.5 3" />
  </>,
  SIDEBAR,
);

export const PeopleIcon = lineIcon(
  "PeopleIcon",
  <>
    <circle cx="12.5" cy="11" r="4.5" />
    <path d="M4 26c.8-4.6 4.3-7.5 8.5-7.5s7.7 2.9 8.5 7.5" />
    <path d="M20.5 6.8a4.5 4.5 0 0 1 0 8.4M23.5 18.9c2.4 1.1 4 3.6 4.5 7.1" />
  </>,
  SIDEBAR,
);

/** Money and Expenses share this one. */
export const MoneyIcon = lineIcon(
  "MoneyIcon",
  <>
    <rect x="3.5" y="8" width="25" height="17" rx="3.5" />
    <circle cx="16" cy="16.5" r="3.5" />
    <path d="M8 12.5v0M24 20.5v0" strokeWidth={2.6} />
  </>,
  SIDEBAR,
);

/** The photobook icon, also the stand-in for an album without a cover. */
export const PhotoAlbumIcon = lineIcon(
  "PhotoAlbumIcon",
  <>
    <path d="M16 8.5c-2.6-2-6.4-3-11-3v19c4.6 0 8.4 1 11 3 2.6-2 6.4-3 11-3v-19c-4.6 0-8.4 1-11 3z" />
    <path d="M16 8.5v19" />
  </>,
  SIDEBAR,
);

export const SidebarBellIcon = lineIcon(
  "SidebarBellIcon",
  <>
    <path d="M9 21.5V14a7 7 0 0 1 14 0v7.5l2 2.5H7z" />
    <path d="M13.5 27.5a2.8 2.8 0 0 0 5 0" />
  </>,
  SIDEBAR,
);

export const SidebarSettingsIcon = lineIcon(
  "SidebarSettingsIcon",
  <>
    <circle cx="16" cy="16" r="4" />
    <path d="M16 3.5v3.2M16 25.3v3.2M3.5 16h3.2M25.3 16h3.2M7.2 7.2l2.2 2.2M22.6 22.6l2.2 2.2M7.2 24.8l2.2-2.2M22.6 9.4l2.2-2.2" />
  </>,
  SIDEBAR,
);

export const SidebarToggleIcon = lineIcon(
  "SidebarToggleIcon",
  <>
    <rect x="4" y="6" width="24" height="20" rx="4" />
    <path d="M12.5 6v20" />
  </>,
  SIDEBAR,
);
