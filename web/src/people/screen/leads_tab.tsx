// The Inbox, Archive and Spam tabs: filters, selection, the lists and their empty states.
import { useMemo, useState } from "react";
import type { Inquiry, Lead } from "../../lib";
import {
  ArchiveIcon,
  Button,
  ChevronDownIcon,
  EmptyState,
  InboxIcon,
  joinClassNames,
  SectionLabel,
} from "../../ui";
import { LeadChannelFilter } from "../components/lead_channel_filter";
import { LeadRow, type LeadRowProps } from "../components/lead_row";
import { XCircleIcon } from "../../ui";
import { composeInbox, type LeadChannelChoice, type LeadTab } from "../lib/leads";
import { PlaceholderRows } from "./placeholder_rows";
import { SearchRow } from "./search_row";
import type { LeadListState } from "./use_lead_list";

type LeadActions = Pick<
  LeadRowProps,
  "onBook" | "onArchive" | "onUnarchive" | "onMarkSpam" | "onNotSpam"
>;

export interface LeadsTabProps {
  tab: LeadTab;
  list: LeadListState;
  search: string;
  onSearch: (value: string) => void;
  channel: LeadChannelChoice;
  onChannel: (value: LeadChannelChoice) => void;
  selecting: boolean;
  selected: ReadonlySet<string>;
  onSelecting: (on: boolean) => void;
  onToggle: (id: string) => void;
  onBulk: (kind: "archive" | "spam") => void;
  onOpenLead: (lead: Lead) => void;
  leadActions: (lead: Lead) => LeadActions;
  onAddLead: () => void;
  onConvertInquiry: (inquiry: Inquiry) => void;
  convertingInquiry: string | null;
}

export function LeadsTab(props: LeadsTabProps) {
  const { tab, list, search, channel, selecting, selected } = props;
  const [otherOpen, setOtherOpen] = useState(false);
  const inbox = tab === "inbox";
  const view = useMemo(
    () =>
      inbox
        ? composeInbox(list.leads, list.inquiries, { channel, search })
        : { main: list.leads, other: [], inquiries: [], filterActive: false },
    [inbox, list.leads, list.inquiries, channel, search],
  );
  const shownCount = view.main.length + view.other.length + view.inquiries.length;
  const countLine = list.loading
    ? "Loading…"
    : inbox
      ? shownCount > 0
        ? `${shownCount} in inbox`
        : view.filterActive
          ? "No matches"
          : "No inquiries"
      : tab === "spam"
        ? shownCount > 0
          ? `${shownCount} marked as spam`
          : "No spam"
        : shownCount > 0
          ? `${shownCount} archived`
          : "No archived leads";

  const row = (lead: Lead) => (
    <LeadRow
      key={lead._id}
      lead={lead}
      archived={tab === "archive"}
      onClick={() => props.onOpenLead(lead)}
      selectable={selecting}
      selected={selected.has(lead._id ?? "")}
      onToggleSelect={() => props.onToggle(lead._id ?? "")}
      {...props.leadActions(lead)}
    />
  );

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-2">
      {inbox && (
        <div className="flex flex-col gap-2 px-6">
          <SearchRow
            value={search}
            onChange={props.onSearch}
            placeholder="Search inbox…"
            label="Search inbox"
            countLine={countLine}
          />
          <div className="flex flex-wrap items-center justify-between gap-2">
            <LeadChannelFilter value={channel} onChange={props.onChannel} />
            {selecting ? (
              <div className="flex items-center gap-1.5">
                <span className="text-[12px] text-nobra-gray-400">{selected.size} selected</span>
                <Button
                  size="sm"
                  variant="secondary"
                  disabled={selected.size === 0}
                  onClick={() => props.onBulk("archive")}
                >
                  Archive
                </Button>
                <Button
                  size="sm"
                  variant="secondary"
                  disabled={selected.size === 0}
                  onClick={() => props.onBulk("spam")}
                >
                  Spam
                </Button>
                <Button size="sm" variant="ghost" onClick={() => props.onSelecting(false)}>
                  Cancel
                </Button>
              </div>
            ) : (
              <Button
                size="sm"
                variant="ghost"
                disabled={list.leads.length === 0}
                onClick={() => props.onSelecting(true)}
              >
                Select
              </Button>
            )}
          </div>
        </div>
      )}
      {!inbox && (
        <p className="px-6 text-[12px] text-nobra-gray-400" data-testid="count-line">
          {countLine}
        </p>
      )}
      <div className="min-h-0 flex-1 overflow-y-auto px-3 pb-6" data-testid="lead-list">
        {list.loading ? (
          <PlaceholderRows height={88} />
        ) : shownCount === 0 ? (
          <LeadsEmpty
            tab={tab}
            filterActive={view.filterActive}
            error={list.error}
            inquiriesLoaded={list.inquiriesLoaded}
            onAddLead={props.onAddLead}
          />
        ) : (
          <div className="flex flex-col gap-3">
            {view.inquiries.length > 0 && (
              <section className="flex flex-col gap-1">
                <SectionLabel className="px-3">Website inquiries</SectionLabel>
                {view.inquiries.map((inquiry) => (
                  <InquiryRow
                    key={inquiry._id}
                    inquiry={inquiry}
                    busy={props.convertingInquiry !== null}
                    running={props.convertingInquiry === inquiry._id}
                    onConvert={() => props.onConvertInquiry(inquiry)}
                  />
                ))}
              </section>
            )}
            {view.main.length > 0 && (
              <section className="flex flex-col gap-1">
                {view.inquiries.length > 0 && <SectionLabel className="px-3">Inbox</SectionLabel>}
                {view.main.map(row)}
              </section>
            )}
            {view.other.length > 0 && (
              <section className="flex flex-col gap-1">
                <button
                  type="button"
                  className="flex items-center gap-1 px-3 text-[12px] font-medium text-nobra-gray-400 hover:text-nobra-fg"
                  aria-expanded={otherOpen}
                  onClick={() => setOtherOpen((open) => !open)}
                >
                  <ChevronDownIcon
                    className={joinClassNames("transition-transform", !otherOpen && "-rotate-90")}
                  />
                  Other ({view.other.length})
                </button>
                {otherOpen && view.other.map(row)}
              </section>
            )}
            {list.hasMore && !view.filterActive && (
              <Button
                size="sm"
                variant="secondary"
                className="self-center"
                onClick={() => void list.loadMore()}
              >
                {list.loadingMore ? "Loading…" : "Load more"}
              </Button>
            )}
          </div>
        )}
      </div>
    </div>
  );
}

function InquiryRow({
  inquiry,
  busy,
  running,
  onConvert,
}: {
  inquiry: Inquiry;
  busy: boolean;
  running: boolean;
  onConvert: () => void;
}) {
  const contact = [inquiry.email, inquiry.phone]
    .filter((part) => (part ?? "").trim() !== "")
    .join(" · ");
  return (
    <div className="flex items-start gap-3 rounded-[14px] px-3 py-3" data-testid="inquiry-row">
      <div className="min-w-0 flex-1">
        <p className="truncate text-[13px] font-semibold">{inquiry.name}</p>
        {contact !== "" && <p className="truncate text-[12px] text-nobra-gray-400">{contact}</p>}
        {(inquiry.message ?? "").trim() !== "" && (
          <p className="mt-1 line-clamp-2 text-[12px] text-nobra-fg/80">
            “{inquiry.message?.trim()}”
          </p>
        )}
      </div>
      <Button size="sm" disabled={busy} onClick={onConvert}>
        {running ? "…" : "Convert to booking"}
      </Button>
    </div>
  );
}

function LeadsEmpty({
  tab,
  filterActive,
  error,
  inquiriesLoaded,
  onAddLead,
}: {
  tab: LeadTab;
  filterActive: boolean;
  error: string | null;
  inquiriesLoaded: boolean;
  onAddLead: () => void;
}) {
  if (tab === "archive") {
    return (
      <EmptyState
        icon={<ArchiveIcon className="h-6 w-6" />}
        title="Archive is empty"
        description="Archived leads appear here. Move one back to inbox anytime."
      />
    );
  }
  if (tab === "spam") {
    return (
      <EmptyState
        icon={<XCircleIcon className="h-6 w-6" />}
        title="No spam"
        description="Leads you mark as spam land here, and their senders are blocked from creating new leads."
      />
    );
  }
  if (filterActive) {
    return (
      <EmptyState
        icon={<InboxIcon className="h-6 w-6" />}
        title="No matches"
        description="Try a different search term or channel filter."
      />
    );
  }
  if (!inquiriesLoaded) return <PlaceholderRows height={88} />;
  return (
    <EmptyState
      icon={<InboxIcon className="h-6 w-6" />}
      title="No inquiries yet"
      description={
        error ??
        "Instagram DMs, website forms, and manual leads show up here. Add a walk-in with Add lead."
      }
      actionLabel="Add lead"
      onAction={onAddLead}
    />
  );
}
