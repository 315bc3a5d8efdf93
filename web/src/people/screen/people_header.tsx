// The People screen's header: back button, title, the tab's main action, refresh, and the tabs.
import type { ReactNode } from "react";
import {
  Button,
  ChevronLeftIcon,
  IconButton,
  InboxIcon,
  ArchiveIcon,
  RefreshIcon,
  UsersIcon,
  joinClassNames,
} from "../../ui";
import { XCircleIcon } from "../../ui";
import { inboxBadgeText } from "../lib/leads";

export type PeopleTab = "inbox" | "archive" | "spam" | "clients";

const TABS: readonly {
  value: PeopleTab;
  label: string;
  Icon: (props: { className?: string }) => ReactNode;
  fill: string;
}[] = [
  { value: "inbox", label: "Inbox", Icon: InboxIcon, fill: "bg-nobra-primary" },
  { value: "archive", label: "Archive", Icon: ArchiveIcon, fill: "bg-nobra-blue" },
  { value: "spam", label: "Spam", Icon: XCircleIcon, fill: "bg-nobra-red" },
  { value: "clients", label: "Clients", Icon: UsersIcon, fill: "bg-nobra-pink" },
];

export interface PeopleHeaderProps {
  tab: PeopleTab;
  onTabChange: (tab: PeopleTab) => void;
  inboxCount: number | null;
  onReturnToOrigin?: () => void;
  returnOriginLabel: string;
  onAddLead: () => void;
  onNewClient: () => void;
  onRefresh: () => void;
  refreshDisabled: boolean;
  refreshing: boolean;
}

export function PeopleHeader({
  tab,
  onTabChange,
  inboxCount,
  onReturnToOrigin,
  returnOriginLabel,
  onAddLead,
  onNewClient,
  onRefresh,
  refreshDisabled,
  refreshing,
}: PeopleHeaderProps) {
  const badge = inboxCount === null ? null : inboxBadgeText(inboxCount);
  return (
    <header className="flex flex-col gap-4 px-6 pt-5 pb-3">
      <div className="flex items-center gap-3">
        {onReturnToOrigin && (
          <IconButton
            aria-label={returnOriginLabel}
            title={returnOriginLabel}
            onClick={onReturnToOrigin}
          >
            <ChevronLeftIcon className="h-4 w-4" />
          </IconButton>
        )}
        <span className="hidden h-10 w-10 items-center justify-center rounded-[14px] bg-nobra-pink-soft text-nobra-pink md:flex">
          <UsersIcon className="h-5 w-5" />
        </span>
        <div className="min-w-0 flex-1">
          <h1 className="text-[17px] font-semibold text-nobra-fg">People</h1>
          <p className="text-[12px] text-nobra-gray-400">Inquiries · archive · clients</p>
        </div>
        {tab === "inbox" && (
          <Button size="sm" onClick={onAddLead}>
            Add lead
          </Button>
        )}
        {(tab === "archive" || tab === "clients") && (
          <Button size="sm" onClick={onNewClient}>
            New client
          </Button>
        )}
        <IconButton
          aria-label="Refresh"
          title="Refresh"
          disabled={refreshDisabled}
          onClick={onRefresh}
        >
          <RefreshIcon className={joinClassNames("h-4 w-4", refreshing && "animate-spin")} />
        </IconButton>
      </div>
      <div role="tablist" aria-label="People section" className="flex flex-wrap gap-1.5">
        {TABS.map(({ value, label, Icon, fill }) => {
          const chosen = tab === value;
          return (
            <button
              key={value}
              type="button"
              role="tab"
              aria-selected={chosen}
              data-testid={`people-tab-${value}`}
              onClick={() => onTabChange(value)}
              className={joinClassNames(
                "flex h-8 items-center gap-1.5 rounded-full px-3 text-[12px] font-medium outline-none focus-visible:ring-2 focus-visible:ring-nobra-primary/40",
                chosen
                  ? `${fill} text-white`
                  : "bg-nobra-overlay text-nobra-gray-400 hover:text-nobra-fg",
              )}
            >
              <Icon className="h-3.5 w-3.5" />
              {label}
              {value === "inbox" && badge && (
                <span
                  className={joinClassNames(
                    "rounded-full px-1.5 text-[10px] tabular-nums",
                    chosen ? "bg-white/25" : "bg-nobra-primary-soft text-nobra-primary",
                  )}
                  data-testid="inbox-count"
                >
                  {badge}
                </span>
              )}
            </button>
          );
        })}
      </div>
    </header>
  );
}
