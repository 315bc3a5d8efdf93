// The "Share" section: the studio's rate-card links with search, and the way to make one.
import { useMemo, useState } from "react";
import type { RateCardShare } from "../../lib";
import { Button, ConfirmDeleteDialog, TextField, useToast } from "../../ui";
import { useRateCardShareActions } from "../hooks/use_rate_card_share_actions";
import { filterShares } from "../lib";
import { RateCardShareRow } from "./rate_card_share_row";

export interface RateCardSharesListProps {
  shares: RateCardShare[];
  isLoading: boolean;
  onGenerate: () => void;
  onDeleted: (publicId: string) => void;
  onUpdated: (share: RateCardShare) => void;
}

export function RateCardSharesList({
  shares,
  isLoading,
  onGenerate,
  onDeleted,
  onUpdated,
}: RateCardSharesListProps) {
  const { showToast } = useToast();
  const actions = useRateCardShareActions(showToast);
  const [query, setQuery] = useState("");
  const [deleting, setDeleting] = useState<RateCardShare | null>(null);
  const visible = useMemo(() => filterShares(shares, query), [shares, query]);

  if (isLoading) {
    return (
      <div className="mx-auto flex w-full max-w-[768px] flex-col gap-3" aria-busy="true">
        {[0, 1, 2].map((i) => (
          <div key={i} className="h-24 animate-pulse rounded-card bg-nobra-overlay" />
        ))}
      </div>
    );
  }

  if (shares.length === 0) {
    return (
      <div className="mx-auto max-w-[480px] py-10 text-center">
        <p className="text-[15px] font-semibold">Turn your packages into a shareable rate card</p>
        <p className="mt-1 text-[12px] text-nobra-gray-400">
          Pick exactly which packages and extras to include, then send clients a clean, standalone
          link — reshare or delete it any time.
        </p>
        <Button className="mt-4" onClick={onGenerate}>
          + Generate rate card
        </Button>
      </div>
    );
  }

  const confirmDelete = async () => {
    if (!deleting) return;
    const removed = await actions.remove(deleting.public_id);
    // A refused delete keeps the confirmation open.
    if (!removed) throw new Error("Could not delete link");
    setDeleting(null);
    onDeleted(deleting.public_id);
  };

  return (
    <div className="mx-auto flex w-full max-w-[768px] flex-col gap-3">
      <div className="flex items-end gap-2">
        <TextField
          className="flex-1"
          aria-label="Search rate cards"
          placeholder="Search rate cards"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <Button onClick={onGenerate}>+ Generate</Button>
      </div>
      {visible.length === 0 ? (
        <p className="py-6 text-center text-[12px] text-nobra-gray-400">
          No rate cards match “{query.trim()}”.
        </p>
      ) : (
        <div className="grid gap-3 md:grid-cols-2">
          {visible.map((share) => (
            <RateCardShareRow
              key={share.public_id}
              share={share}
              busy={actions.isBusy(share.public_id)}
              onCopy={() => void actions.copyLink(share.share_url)}
              onOpen={() => void actions.openPreview(share.share_url)}
              onTogglePrices={(visibleNow) =>
                void actions.togglePrices(share.public_id, visibleNow).then((updated) => {
                  if (updated) onUpdated(updated);
                })
              }
              onDelete={() => setDeleting(share)}
            />
          ))}
        </div>
      )}
      <ConfirmDeleteDialog
        open={deleting !== null}
        title="Delete this rate card link?"
        body={`“${deleting?.title?.trim() || "This rate card"}” will stop working for anyone who has the link.`}
        confirmLabel="Delete"
        onConfirm={confirmDelete}
        onClose={() => setDeleting(null)}
      />
    </div>
  );
}
