// The gallery list's toolbar: back, search, refresh and new gallery; the scope and status tabs,
// the summary, the filters and the sort.
import {
  SearchIcon,
  Button,
  ChevronLeftIcon,
  CloseIcon,
  IconButton,
  PlusIcon,
  RefreshIcon,
  joinClassNames,
} from "../../../ui";
import type { FilterOption, GalleryScope } from "../../lib/gallery_filters";
import {
  GALLERY_SORT_LABELS,
  GALLERY_STATUS_LABELS,
  SELECTION_STATUSES,
  type GallerySortMode,
  type SelectionStatus,
} from "../../lib/gallery_groups";
import { DropdownSelect } from "./dropdown_select";
import { GalleryFiltersMenu, type GalleryFiltersMenuProps } from "./gallery_filters_menu";

export interface GalleriesToolbarProps {
  query: string;
  setQuery: (query: string) => void;
  disabled: boolean;
  filtersDisabled: boolean;
  refreshing: boolean;
  onRefresh: () => void;
  onNewGallery?: () => void;
  onReturnToOrigin?: () => void;
  returnOriginLabel: string;
  switched: boolean;
  scope: GalleryScope;
  onScopeChange: (scope: GalleryScope) => void;
  status: SelectionStatus | "";
  onStatusChange: (status: SelectionStatus | "") => void;
  counts: Record<SelectionStatus | "all", number>;
  summary: string;
  showClear: boolean;
  onClear: () => void;
  filters: Omit<GalleryFiltersMenuProps, "disabled">;
  sortMode: GallerySortMode;
  onSortChange: (mode: GallerySortMode) => void;
}

const SORT_OPTIONS: FilterOption[] = [{ value: "name", label: GALLERY_SORT_LABELS.name }];

function StatusTabs(
  props: Pick<GalleriesToolbarProps, "status" | "onStatusChange" | "counts" | "disabled">,
) {
  const tabs: { value: SelectionStatus | ""; label: string; count: number }[] = [
    { value: "", label: "All", count: props.counts.all },
    ...SELECTION_STATUSES.map((s) => ({
      value: s,
      label: GALLERY_STATUS_LABELS[s],
      count: props.counts[s],
    })),
  ];
  return (
    <div role="tablist" aria-label="Filter by status" className="flex flex-wrap items-center gap-1">
      {tabs.map((tab) => {
        const selected = tab.value === props.status;
        return (
          <button
            key={tab.value || "all"}
            type="button"
            role="tab"
            aria-selected={selected}
            disabled={props.disabled}
            onClick={() => props.onStatusChange(tab.value)}
            className={joinClassNames(
              "inline-flex h-7 items-center gap-1.5 rounded-button px-3 text-[12px] font-medium whitespace-nowrap transition-colors disabled:opacity-50",
              selected
                ? "bg-nobra-fg text-nobra-bg"
                : "text-nobra-gray-400 ring-1 ring-nobra-border hover:text-nobra-fg",
            )}
          >
            {tab.label}
            <span
              className={joinClassNames(
                "tabular-nums",
                selected ? "opacity-70" : "text-nobra-gray-500",
              )}
            >
              {tab.count}
            </span>
          </button>
        );
      })}
    </div>
  );
}

export function GalleriesToolbar(props: GalleriesToolbarProps) {
  const { disabled } = props;
  return (
    <div className="flex flex-col gap-3">
      <div className="flex items-center gap-2">
        {props.onReturnToOrigin ? (
          <Button variant="ghost" size="sm" onClick={props.onReturnToOrigin}>
            <ChevronLeftIcon />
            {props.returnOriginLabel}
          </Button>
        ) : null}
        <h1 className="mr-auto text-[22px] font-semibold tracking-tight">Galleries</h1>
        <div className="relative w-[280px]">
          <SearchIcon className="pointer-events-none absolute top-1/2 left-2.5 h-3.5 w-3.5 -translate-y-1/2 text-nobra-gray-500" />
          <input
            type="search"
            value={props.query}
            onChange={(e) => props.setQuery(e.target.value)}
            placeholder="Search galleries…"
            aria-label="Search galleries"
            disabled={disabled}
            className="h-8 w-full rounded-[10px] bg-nobra-overlay pr-8 pl-8 text-[13px] ring-1 ring-nobra-border outline-none placeholder:text-nobra-gray-500 focus:ring-nobra-primary disabled:opacity-50 [&::-webkit-search-cancel-button]:hidden"
          />
          {props.query ? (
            <IconButton
              size="sm"
              aria-label="Clear search"
              onClick={() => props.setQuery("")}
              className="absolute top-1/2 right-0.5 h-6 w-6 -translate-y-1/2"
            >
              <CloseIcon className="h-3 w-3" />
            </IconButton>
          ) : null}
        </div>
        <IconButton
          aria-label="Refresh gallery list"
          onClick={props.onRefresh}
          disabled={disabled || props.refreshing}
        >
          <RefreshIcon className={joinClassNames("h-4 w-4", props.refreshing && "animate-spin")} />
        </IconButton>
        {props.onNewGallery && props.scope === "mine" ? (
          <Button size="md" onClick={props.onNewGallery} disabled={disabled}>
            <PlusIcon />
            New gallery
          </Button>
        ) : null}
      </div>
      {!props.switched ? (
        <div
          role="tablist"
          aria-label="Gallery owner"
          className="flex gap-4 border-b border-nobra-border"
        >
          {(
            [
              ["mine", "Your galleries"],
              ["shared", "Shared with me"],
            ] as const
          ).map(([scope, label]) => (
            <button
              key={scope}
              type="button"
              role="tab"
              aria-selected={props.scope === scope}
              disabled={disabled}
              onClick={() => props.onScopeChange(scope)}
              className={joinClassNames(
                "-mb-px border-b-2 pb-2 text-[13px] font-medium transition-colors",
                props.scope === scope
                  ? "border-nobra-primary text-nobra-fg"
                  : "border-transparent text-nobra-gray-400 hover:text-nobra-fg",
              )}
            >
              {label}
            </button>
          ))}
        </div>
      ) : null}
      <div className="flex flex-wrap items-center gap-2">
        <StatusTabs
          status={props.status}
          onStatusChange={props.onStatusChange}
          counts={props.counts}
          disabled={disabled || props.filtersDisabled}
        />
        <span
          className="ml-1 text-[12px] text-nobra-gray-400 tabular-nums"
          data-testid="gallery-summary"
        >
          {props.summary}
        </span>
        <div className="ml-auto flex items-center gap-2">
          {props.showClear ? (
            <Button variant="ghost" size="sm" onClick={props.onClear}>
              Clear
            </Button>
          ) : null}
          <GalleryFiltersMenu {...props.filters} disabled={disabled || props.filtersDisabled} />
          <DropdownSelect
            label="Sort"
            placeholder={GALLERY_SORT_LABELS.default}
            value={props.sortMode === "name" ? "name" : ""}
            options={SORT_OPTIONS}
            onChange={(v) => props.onSortChange(v === "name" ? "name" : "default")}
            disabled={disabled}
            className="w-[180px]"
          />
        </div>
      </div>
    </div>
  );
}
