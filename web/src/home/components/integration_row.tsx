// One lead channel in the home page's funnel: the whole row opens its settings; the switch at the
// end turns the channel on or off without reaching the row.
import type { ReactNode } from "react";
import { joinClassNames, Switch, TONE_SOFT_BG, TONE_TEXT } from "../../ui";
import type { RowTone } from "../lib/lead_channels";

export interface IntegrationRowProps {
  icon: ReactNode;
  label: string;
  tone: RowTone;
  connected: boolean;
  detail: string;
  busy?: boolean;
  toggleChecked: boolean;
  onToggleChange?: (checked: boolean) => void;
  toggleDisabled?: boolean;
  toggleTitle?: string;
  onManage: () => void;
  rowDisabled?: boolean;
}

export function IntegrationRow(props: IntegrationRowProps) {
  const { icon, label, tone, connected, detail, busy = false, rowDisabled = false } = props;
  const switchDisabled =
    props.toggleDisabled === true || !props.onToggleChange || busy || rowDisabled;
  return (
    <div
      role="button"
      tabIndex={rowDisabled ? -1 : 0}
      aria-disabled={rowDisabled || undefined}
      data-testid={`integration-row-${label.toLowerCase()}`}
      onClick={() => {
        if (!rowDisabled) props.onManage();
      }}
      onKeyDown={(event) => {
        if (rowDisabled || event.target !== event.currentTarget) return;
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          props.onManage();
        }
      }}
      className={joinClassNames(
        "flex w-full items-center gap-3 rounded-[12px] px-3 py-2.5 text-left transition-colors",
        rowDisabled
          ? "cursor-not-allowed opacity-50"
          : "cursor-pointer hover:bg-nobra-overlay-hover",
      )}
    >
      <span
        className={joinClassNames(
          "flex h-9 w-9 shrink-0 items-center justify-center rounded-[10px]",
          connected
            ? joinClassNames(TONE_SOFT_BG[tone], TONE_TEXT[tone])
            : "text-nobra-gray-400 ring-1 ring-nobra-border",
        )}
      >
        {icon}
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="text-[13px] font-medium text-nobra-fg">{label}</span>
        <span className="flex min-w-0 items-center gap-1.5 text-[12px] text-nobra-gray-400">
          <span
            aria-hidden="true"
            className={joinClassNames(
              "h-1.5 w-1.5 shrink-0 rounded-full",
              connected ? "bg-nobra-primary" : "bg-nobra-gray-500",
            )}
          />
          <span className="truncate" data-testid="integration-detail">
            {detail}
          </span>
        </span>
      </span>
      <span
        title={props.toggleTitle}
        onClick={(event) => event.stopPropagation()}
        onKeyDown={(event) => event.stopPropagation()}
      >
        <Switch
          size="sm"
          checked={props.toggleChecked}
          disabled={switchDisabled}
          aria-label={props.toggleTitle ?? `${label} switch`}
          onChange={(checked) => props.onToggleChange?.(checked)}
        />
      </span>
    </div>
  );
}
