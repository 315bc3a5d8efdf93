// A lead's page over the People screen: who they are, what they asked, and the conversation
// with older messages paged in on request.
import { useState } from "react";
import { CHANNEL_LABELS, listLeadMessages, type Lead, type LeadMessage } from "../../lib";
import { Avatar, Button, Card, PageHeader, SectionLabel } from "../../ui";
import {
  leadChannel,
  leadContactLine,
  leadDetailFields,
  leadPreviewText,
  relativeTimeShort,
  sortMessagesByTime,
} from "../lib/leads";
import { ChannelGlyph } from "./channel_glyph";
import { personAvatarClassName } from "../lib/person_avatar";
import { useEscapeToClose } from "./use_escape_to_close";

export interface LeadDetailProps {
  lead: Lead;
  archived?: boolean;
  onClose: () => void;
  backLabel?: string;
  onBook: () => void;
  onArchive?: () => void;
  onUnarchive?: () => void;
  onMarkSpam?: () => void;
  onNotSpam?: () => void;
}

export function LeadDetail({
  lead,
  archived = false,
  onClose,
  backLabel = "Back",
  onBook,
  onArchive,
  onUnarchive,
  onMarkSpam,
  onNotSpam,
}: LeadDetailProps) {
  const [older, setOlder] = useState<LeadMessage[]>([]);
  const [exhausted, setExhausted] = useState(false);
  const [loadingOlder, setLoadingOlder] = useState(false);
  useEscapeToClose(onClose);

  const name = lead.name ?? "";
  const channel = leadChannel(lead);
  const time = relativeTimeShort(lead);
  const messages = sortMessagesByTime([...(lead.lastMessages ?? []), ...older]);
  const details = leadDetailFields(lead);
  const preview = leadPreviewText(lead);
  const location = (lead.location ?? "").trim();

  const loadOlder = async () => {
    if (loadingOlder || messages.length === 0) return;
    setLoadingOlder(true);
    try {
      const page = await listLeadMessages(lead._id ?? "", String(messages[0].timestamp));
      setOlder((now) => [...now, ...page.messages]);
      if (page.nextCursor === null) setExhausted(true);
    } catch {
      // Older messages are a nicety; the shown ones stay.
    } finally {
      setLoadingOlder(false);
    }
  };

  return (
    <div className="absolute inset-0 z-10 flex flex-col bg-nobra-bg" data-testid="lead-detail">
      <div className="min-h-0 flex-1 overflow-y-auto">
        <div className="mx-auto flex w-full max-w-[720px] flex-col gap-5 px-6 py-5">
          <PageHeader
            title={name}
            subtitle={/^\d+[mhd]$/.test(time) ? `Active ${time} ago` : undefined}
            onBack={onClose}
            backLabel={backLabel}
            trailing={
              <span title={`From ${CHANNEL_LABELS[channel]}`}>
                <ChannelGlyph channel={channel} />
              </span>
            }
          />
          <Card className="flex items-center gap-4 p-4">
            <Avatar
              name={name}
              src={lead.avatarUrl}
              initialsRule="leading"
              className={personAvatarClassName("lg", channel)}
            />
            <div className="min-w-0">
              <p className="truncate text-[15px] font-semibold">{name}</p>
              <p className="truncate text-[12px] text-nobra-gray-400">{leadContactLine(lead)}</p>
              {location !== "" && <p className="text-[12px] text-nobra-gray-400">{location}</p>}
            </div>
          </Card>
          {details.length > 0 && (
            <section className="flex flex-col gap-2">
              <SectionLabel>Inquiry details</SectionLabel>
              <Card className="flex flex-col divide-y divide-nobra-border p-0">
                {details.map((row) => (
                  <div key={row.label} className="flex flex-col gap-0.5 px-4 py-2.5 text-[13px]">
                    <span className="text-[11px] text-nobra-gray-400">{row.label}</span>
                    <span className="whitespace-pre-wrap">{row.value}</span>
                  </div>
                ))}
              </Card>
            </section>
          )}
          <section className="flex flex-col gap-2">
            <SectionLabel>Conversation</SectionLabel>
            {messages.length > 0 && !exhausted && (
              <Button
                size="sm"
                variant="ghost"
                className="self-center"
                onClick={() => void loadOlder()}
              >
                {loadingOlder ? "Loading…" : "Load earlier messages"}
              </Button>
            )}
            {messages.length > 0 ? (
              <div className="flex flex-col gap-2" data-testid="lead-conversation">
                {messages.map((message, i) => (
                  <p
                    key={`${message.timestamp}-${i}`}
                    className={
                      message.fromPhotographer
                        ? "max-w-[85%] self-end rounded-[14px] bg-nobra-primary-soft px-3 py-2 text-[13px] whitespace-pre-wrap"
                        : "max-w-[85%] self-start rounded-[14px] bg-nobra-overlay px-3 py-2 text-[13px] whitespace-pre-wrap"
                    }
                  >
                    {message.text}
                  </p>
                ))}
              </div>
            ) : (
              <Card className="p-4 text-[13px] whitespace-pre-wrap">
                {preview !== "" ? preview : "No messages yet."}
              </Card>
            )}
          </section>
        </div>
      </div>
      <div className="flex flex-wrap justify-end gap-2 border-t border-nobra-border px-6 py-3">
        {onNotSpam && (
          <Button size="sm" variant="secondary" onClick={onNotSpam}>
            Not spam
          </Button>
        )}
        {onMarkSpam && (
          <Button size="sm" variant="secondary" onClick={onMarkSpam}>
            Spam
          </Button>
        )}
        {onUnarchive && archived && (
          <Button size="sm" variant="secondary" onClick={onUnarchive}>
            Move to inbox
          </Button>
        )}
        {onArchive && !archived && (
          <Button size="sm" variant="secondary" onClick={onArchive}>
            Archive
          </Button>
        )}
        {lead.status !== "converted" && (
          <Button size="sm" onClick={onBook}>
            Convert to booking
          </Button>
        )}
      </div>
    </div>
  );
}
