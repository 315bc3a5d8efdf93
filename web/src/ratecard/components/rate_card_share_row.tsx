// One rate-card link: its title, what it holds, its price switch, and copy, open and delete.
import type { RateCardShare } from "../../lib";
import { Button, CloseIcon, IconButton, Switch } from "../../ui";
import { formatShareDate, shareContentSummary, shareTitle } from "../lib";

export interface RateCardShareRowProps {
  share: RateCardShare;
  busy: boolean;
  onTogglePrices: (visible: boolean) => void;
  onCopy: () => void;
  onOpen: () => void;
  onDelete: () => void;
}

export function RateCardShareRow({
  share,
  busy,
  onTogglePrices,
  onCopy,
  onOpen,
  onDelete,
}: RateCardShareRowProps) {
  const date = formatShareDate(share.published_at);
  return (
    <article
      className="group flex flex-col gap-2 rounded-card bg-nobra-overlay p-3 ring-1 ring-nobra-border"
      data-testid="rate-card-share-row"
      aria-busy={busy || undefined}
    >
      <div className="flex items-start gap-2">
        <span className="mt-1.5 h-2 w-2 shrink-0 rounded-full bg-nobra-green" aria-hidden />
        <div className="min-w-0 flex-1">
          <p className="truncate text-[13px] font-semibold">{shareTitle(share)}</p>
          <p className="text-[12px] text-nobra-gray-400">
            {shareContentSummary(share)}
            {" · "}
            {date}
          </p>
        </div>
        <IconButton
          size="sm"
          aria-label="Delete rate card link"
          title="Delete"
          disabled={busy}
          className="opacity-0 focus-visible:opacity-100 group-hover:opacity-100"
          onClick={onDelete}
        >
          <CloseIcon />
        </IconButton>
      </div>
      <div className="flex items-center justify-between text-[12px]">
        <span>{share.prices_visible ? "Prices visible" : "Prices hidden"}</span>
        <Switch
          size="sm"
          aria-label="Show prices on this link"
          checked={share.prices_visible}
          disabled={busy}
          onChange={onTogglePrices}
        />
      </div>
      <div className="flex gap-2">
        <Button size="sm" variant="secondary" className="flex-1" disabled={busy} onClick={onCopy}>
          Copy link
        </Button>
        <Button size="sm" variant="secondary" className="flex-1" disabled={busy} onClick={onOpen}>
          Open
        </Button>
      </div>
    </article>
  );
}
