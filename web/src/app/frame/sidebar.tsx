// The main window's left column: collapse, studio switcher, notifications, the areas with their
// badges, and the way into the studio settings. It decides nothing: the frame says what shows,
// what is current and what the badges count, and receives every click.
import type { ReactNode } from "react";
import { visibleSidebarItems, type AreaId, type AreaVisibility } from "../lib";
import type { WorkspaceOption } from "../../lib";
import {
  joinClassNames,
  SidebarBellIcon,
  SidebarSettingsIcon,
  SidebarToggleIcon,
  useSidebarCollapsed,
} from "../../ui";
import { AreaIcon } from "./nav_icons";
import { WorkspaceSwitcherMenu } from "./workspace_switcher_menu";

export const SIDEBAR_WIDTH_COLLAPSED = 56;
export const SIDEBAR_WIDTH_EXPANDED = 200;

/** A count as a badge shows it: none at 0, "99+" above 99. */
export function badgeText(count: number): string | null {
  if (!(count > 0)) return null;
  return count > 99 ? "99+" : String(Math.floor(count));
}

type BadgeTone = "pink" | "blue";

const BADGE_BG: Record<BadgeTone, string> = { pink: "bg-nobra-pink", blue: "bg-nobra-blue" };

function Badge({ count, tone, collapsed }: { count: number; tone: BadgeTone; collapsed: boolean }) {
  const text = badgeText(count);
  if (!text) return null;
  if (collapsed) {
    return (
      <span
        data-testid="sidebar-badge-dot"
        aria-label={`${text} new`}
        className={joinClassNames(
          "absolute top-1.5 right-1.5 h-2 w-2 rounded-full ring-2 ring-nobra-surface",
          BADGE_BG[tone],
        )}
      />
    );
  }
  return (
    <span
      data-testid="sidebar-badge"
      className={joinClassNames(
        "ml-auto min-w-[20px] rounded-full px-1.5 py-px text-center text-[11px] leading-[16px] font-semibold text-white tabular-nums",
        BADGE_BG[tone],
      )}
    >
      {text}
    </span>
  );
}

function SidebarButton({
  label,
  icon,
  collapsed,
  current = false,
  pressed,
  testId,
  onClick,
  badge,
}: {
  label: string;
  icon: ReactNode;
  collapsed: boolean;
  current?: boolean;
  pressed?: boolean;
  testId: string;
  onClick: () => void;
  badge?: ReactNode;
}) {
  return (
    <button
      type="button"
      data-testid={testId}
      aria-current={current ? "page" : undefined}
      aria-pressed={pressed}
      aria-label={collapsed ? label : undefined}
      title={collapsed ? label : undefined}
      onClick={onClick}
      className={joinClassNames(
        "group relative flex h-9 w-full items-center gap-2.5 rounded-[10px] px-[7px] text-left text-[13px] transition-colors duration-[120ms]",
        current || pressed
          ? "bg-nobra-primary-soft font-semibold text-nobra-fg"
          : "text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg",
      )}
    >
      {current && (
        <span
          aria-hidden="true"
          className="nobra-chrome-dim absolute top-2 bottom-2 left-0 w-[3px] rounded-r-full bg-nobra-primary"
        />
      )}
      <span
        className={joinClassNames(
          "nobra-chrome-dim flex h-[22px] w-[22px] items-center justify-center",
          current && "text-nobra-primary",
        )}
      >
        {icon}
      </span>
      {!collapsed && <span className="nobra-chrome-dim min-w-0 flex-1 truncate">{label}</span>}
      {badge}
    </button>
  );
}

export interface SidebarProps {
  activeTab: AreaId;
  onTabChange: (area: AreaId) => void;
  visibility: AreaVisibility;
  galleryBadgeCount: number;
  collaborationBadgeCount: number;
  notificationUnreadCount: number;
  notificationsOpen: boolean;
  onToggleNotifications: () => void;
  workspaces: readonly WorkspaceOption[];
  activeWorkspaceId: string;
  onSwitchWorkspace: (workspaceId: string) => void;
  /** The studios the user works for are still loading: the switcher's place is kept. */
  workspacesPending?: boolean;
  /** Only in the own studio; without it there is no way into the studio settings here. */
  onOpenStudioSettings?: () => void;
  /** The studio settings cover the area: their entry is the current one, no area's. */
  settingsCurrent?: boolean;
}

export function Sidebar({
  activeTab,
  onTabChange,
  visibility,
  galleryBadgeCount,
  collaborationBadgeCount,
  notificationUnreadCount,
  notificationsOpen,
  onToggleNotifications,
  workspaces,
  activeWorkspaceId,
  onSwitchWorkspace,
  workspacesPending = false,
  onOpenStudioSettings,
  settingsCurrent = false,
}: SidebarProps) {
  const { collapsed, toggleCollapsed } = useSidebarCollapsed();
  const badgeOf = (area: AreaId) => {
    if (area === "selections")
      return <Badge count={galleryBadgeCount} tone="pink" collapsed={collapsed} />;
    if (area === "collaboration")
      return <Badge count={collaborationBadgeCount} tone="blue" collapsed={collapsed} />;
    return null;
  };
  return (
    <nav
      aria-label="Areas"
      data-testid="sidebar"
      data-collapsed={collapsed ? "true" : "false"}
      style={{ width: collapsed ? SIDEBAR_WIDTH_COLLAPSED : SIDEBAR_WIDTH_EXPANDED }}
      className="flex shrink-0 flex-col gap-1 border-r border-nobra-border bg-nobra-surface px-2 pt-2 pb-3 transition-[width] duration-150 [[data-theme=light]_&]:bg-nobra-surface-2/70"
    >
      <SidebarButton
        label={collapsed ? "Expand sidebar" : "Collapse sidebar"}
        icon={<SidebarToggleIcon />}
        collapsed
        testId="sidebar-collapse"
        onClick={toggleCollapsed}
      />
      {/* Kept while the studios load, so the entries below never move under the pointer. */}
      {workspacesPending && workspaces.length <= 1 && (
        <div className="mt-1 h-10" aria-hidden="true" data-testid="workspace-switcher-slot" />
      )}
      {workspaces.length > 1 && (
        <div className="mt-1">
          <WorkspaceSwitcherMenu
            workspaces={workspaces}
            activeWorkspaceId={activeWorkspaceId}
            onSwitch={onSwitchWorkspace}
            collapsed={collapsed}
          />
        </div>
      )}
      <div className="mt-1">
        <SidebarButton
          label="Notifications"
          icon={<SidebarBellIcon />}
          collapsed={collapsed}
          pressed={notificationsOpen}
          testId="sidebar-notifications"
          onClick={onToggleNotifications}
          badge={<Badge count={notificationUnreadCount} tone="pink" collapsed={collapsed} />}
        />
      </div>
      <div className="my-1.5 h-px bg-nobra-border" aria-hidden="true" />
      <div className="flex min-h-0 flex-1 flex-col gap-1 overflow-y-auto">
        {visibleSidebarItems(visibility).map((item) => (
          <SidebarButton
            key={item.id}
            label={item.label}
            icon={<AreaIcon area={item.id} />}
            collapsed={collapsed}
            current={!settingsCurrent && item.id === activeTab}
            testId={`sidebar-${item.id}`}
            onClick={() => onTabChange(item.id)}
            badge={badgeOf(item.id)}
          />
        ))}
      </div>
      {onOpenStudioSettings && (
        <div className="mt-2 border-t border-dashed border-nobra-border-light pt-2">
          <SidebarButton
            label="Studio settings"
            icon={<SidebarSettingsIcon />}
            collapsed={collapsed}
            current={settingsCurrent}
            testId="sidebar-studio-settings"
            onClick={onOpenStudioSettings}
          />
        </div>
      )}
    </nav>
  );
}
