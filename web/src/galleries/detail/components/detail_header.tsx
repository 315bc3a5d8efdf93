// The top of the gallery screen: back, the client and gallery names with the status line, the
// view toggle, sort and media filter, refresh, publishing and the actions menu.
import { useEffect, useRef, useState, type ReactNode } from "react";
import {
  Avatar,
  Button,
  ChevronLeftIcon,
  IconButton,
  RefreshIcon,
  Tabs,
  joinClassNames,
} from "../../../ui";
import type { ViewChoice } from "../lib/gallery_view";
import type { BreadcrumbPart } from "../lib/labels";
import type { GallerySort, GalleryView, MediaFilter } from "../lib/types";
import { SettingsIcon } from "../../../ui";

const MIN_SPIN_MS = 600;

export interface DetailHeaderProps {
  activityMode: boolean;
  onBack: () => void;
  clientName: string | null;
  avatarUrl: string | null;
  breadcrumb: BreadcrumbPart[];
  statusLine: string;
  viewChoices: ViewChoice[];
  view: GalleryView;
  onViewChange: (view: GalleryView) => void;
  showSort: boolean;
  sort: GallerySort;
  onSortChange: (sort: GallerySort) => void;
  showMediaFilter: boolean;
  mediaFilter: MediaFilter;
  onMediaFilterChange: (filter: MediaFilter) => void;
  onRefresh: () => Promise<void>;
  publish: { label: string; busyLabel: string; busy: boolean; onClick: () => void } | null;
  onOpenSettings?: () => void;
  actionsMenu: ReactNode;
}

export function DetailHeader(props: DetailHeaderProps) {
  const [spinning, setSpinning] = useState(false);
  const mounted = useRef(true);
  useEffect(
    () => () => {
      mounted.current = false;
    },
    [],
  );
  const refresh = async () => {
    if (spinning) return;
    setSpinning(true);
    const started = Date.now();
    try {
      await props.onRefresh();
    } finally {
      const left = MIN_SPIN_MS - (Date.now() - started);
      setTimeout(() => mounted.current && setSpinning(false), Math.max(0, left));
    }
  };

  return (
    <header className="flex flex-wrap items-center gap-3 border-b border-nobra-border px-4 py-3">
      <Button
        variant="ghost"
        size="sm"
        onClick={props.onBack}
        aria-label={props.activityMode ? "Back to photos" : "Back"}
      >
        <ChevronLeftIcon />
        {props.activityMode ? "Back to photos" : "Back"}
      </Button>
      <div className="flex min-w-0 flex-1 items-center gap-2.5">
        {props.activityMode ? (
          <h1 className="text-[15px] font-semibold">Client activity</h1>
        ) : (
          <>
            <Avatar
              name={props.clientName ?? ""}
              src={props.avatarUrl}
              className="h-9 w-9 text-[13px]"
            />
            <div className="min-w-0">
              <h1 className="truncate text-[14px]" data-testid="gallery-breadcrumb">
                {props.breadcrumb.map((part, index) => (
                  <span key={index}>
                    {index > 0 && <span className="px-1.5 text-nobra-gray-500">/</span>}
                    <span
                      className={joinClassNames(
                        part.emphasised ? "font-semibold text-nobra-fg" : "text-nobra-gray-400",
                      )}
                    >
                      {part.text}
                    </span>
                  </span>
                ))}
              </h1>
              <p
                className="truncate text-[12px] text-nobra-gray-400"
                data-testid="gallery-status-line"
              >
                {props.statusLine}
              </p>
            </div>
          </>
        )}
      </div>
      {!props.activityMode && (
        <div className="flex flex-wrap items-center gap-2">
          {props.viewChoices.length > 0 && (
            <Tabs
              size="sm"
              equalWidth={false}
              aria-label="Gallery view"
              options={props.viewChoices}
              value={props.view}
              onChange={props.onViewChange}
            />
          )}
          {props.showMediaFilter && (
            <select
              aria-label="Media"
              className="nobra-select-compact"
              value={props.mediaFilter}
              onChange={(e) => props.onMediaFilterChange(e.target.value as MediaFilter)}
            >
              <option value="all">All media</option>
              <option value="photo">Photos</option>
              <option value="video">Videos</option>
            </select>
          )}
          {props.showSort && (
            <select
              aria-label="Sort"
              className="nobra-select-compact"
              value={props.sort}
              onChange={(e) => props.onSortChange(e.target.value as GallerySort)}
            >
              <option value="name">Name (A–Z)</option>
              <option value="captured">Capture time</option>
            </select>
          )}
        </div>
      )}
      <div className="flex items-center gap-1.5">
        <IconButton aria-label="Refresh" onClick={() => void refresh()} disabled={spinning}>
          <RefreshIcon className={joinClassNames("h-4 w-4", spinning && "animate-spin")} />
        </IconButton>
        {props.publish && (
          <Button
            size="sm"
            variant={props.publish.label === "Publish" ? "primary" : "secondary"}
            loading={props.publish.busy}
            loadingText={props.publish.busyLabel}
            onClick={props.publish.onClick}
          >
            {props.publish.label}
          </Button>
        )}
        {props.onOpenSettings && (
          <IconButton aria-label="Gallery settings" onClick={props.onOpenSettings}>
            <SettingsIcon className="h-4 w-4" />
          </IconButton>
        )}
        {props.actionsMenu}
      </div>
    </header>
  );
}
