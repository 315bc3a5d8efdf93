// One lead in a list: who, from where, their last words, and the tab's actions.
import type { KeyboardEvent, MouseEvent, ReactNode } from "react";
import type { Lead } from "../../lib";
import { Avatar, Button, StatusPill } from "../../ui";
import { countLabel } from "../lib/clients";
import {
  isNewLead,
  leadChannel,
  leadContactLine,
  leadPreviewText,
  leadStatusBadge,
  relativeTimeShort,
} from "../lib/leads";
import { activateOnKeys } from "./card_keys";
import { ChannelGlyph } from "./channel_glyph";
import { personAvatarClassName } from "../lib/person_avatar";

export interface LeadRowProps {
  lead: Lead;
  archived?: boolean;
  onClick: () => void;
  onBook?: () => void;
  onArchive?: () => void;
  onUnarchive?: () => void;
  onMarkSpam?: () => void;
  onNotSpam?: () => void;
  selectable?: boolean;
  selected?: boolean;
  onToggleSelect?: () => void;
  /** Fixes the clock for "New" and the short time. */
  now?: number;
}

export function LeadRow({
  lead,
  archived = false,
  onClick,
  onBook,
  onArchive,
  onUnarchive,
  onMarkSpam,
  onNotSpam,
  selectable = false,
  selected = false,
  onToggleSelect,
  now,
}: LeadRowProps) {
  const name = lead.name ?? "";
  const channel = leadChannel(lead);
  const badge = leadStatusBadge(lead);
  const preview = leadPreviewText(lead);
  const services = lead.detectedServiceIds?.length ?? 0;
  const activate = selectable ? () => onToggleSelect?.() : onClick;
  const stop = (event: MouseEvent | KeyboardEvent) => event.stopPropagation();
  const actions: ReactNode[] = [];
  if (!selectable) {
    if (onBook) actions.push(action("Convert to booking", onBook, "primary"));
    if (onArchive && !archived) actions.push(action("Archive", onArchive));
    if (onUnarchive && archived) actions.push(action("Move to inbox", onUnarchive));
    if (onMarkSpam) actions.push(action("Spam", onMarkSpam));
    if (onNotSpam) actions.push(action("Not spam", onNotSpam));
  }
  return (
    <div
      role="button"
      tabIndex={0}
      aria-pressed={selectable ? selected : undefined}
      data-testid="lead-row"
      data-lead-id={lead._id}
      onClick={activate}
      onKeyDown={activateOnKeys(activate)}
      className="flex gap-3 rounded-[14px] px-3 py-3 outline-none hover:bg-nobra-overlay-hover focus-visible:ring-2 focus-visible:ring-nobra-primary/40"
    >
      {selectable && (
        <input
          type="checkbox"
          className="mt-2.5 h-4 w-4 accent-nobra-primary"
          checked={selected}
          aria-label={`Select ${name}`}
          onChange={() => onToggleSelect?.()}
          onClick={stop}
        />
      )}
      <Avatar
        name={name}
        src={lead.avatarUrl}
        initialsRule="leading"
        className={personAvatarClassName("sm", channel)}
      />
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-2">
          <span
            className="truncate text-[13px] font-semibold text-nobra-fg"
            data-testid="lead-name"
          >
            {name}
          </span>
          {!archived && isNewLead(lead, now) && <StatusPill tone="new">New</StatusPill>}
          {badge && <StatusPill tone={badge.tone}>{badge.label}</StatusPill>}
          <span className="ml-auto shrink-0 text-[11px] text-nobra-gray-500 tabular-nums">
            {relativeTimeShort(lead, now)}
          </span>
        </div>
        <div className="mt-0.5 flex items-center gap-1.5 text-[12px] text-nobra-gray-400">
          <ChannelGlyph channel={channel} />
          <span className="truncate">{leadContactLine(lead)}</span>
          {services > 0 && (
            <span className="shrink-0">· {countLabel(services, "service")} detected</span>
          )}
        </div>
        {preview !== "" && (
          <p className="mt-1 line-clamp-2 text-[12px] text-nobra-fg/80">“{preview}”</p>
        )}
        {actions.length > 0 && (
          <div className="mt-2 flex flex-wrap gap-1.5" onClick={stop} onKeyDown={stop}>
            {actions}
          </div>
        )}
      </div>
    </div>
  );
}

function action(label: string, run: () => void, variant: "primary" | "secondary" = "secondary") {
  return (
    <Button key={label} size="sm" variant={variant} onClick={run}>
      {label}
    </Button>
  );
}
