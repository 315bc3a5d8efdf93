// The client's verdict beside the album title, once the album has been shared.
import { joinClassNames } from "../../../ui";
import { approvalBadgeText, type ApprovalTone } from "../lib/feedback_text";
import type { AlbumProofingState } from "../lib/proofing_state";

const TONES: Record<ApprovalTone, string> = {
  approved: "bg-emerald-500/15 text-emerald-700 dark:text-emerald-300",
  changes: "bg-amber-500/15 text-amber-700 dark:text-amber-300",
  waiting: "bg-nobra-overlay text-nobra-gray-300",
};

export function ApprovalBadge({ proofing }: { proofing: AlbumProofingState }) {
  const badge = approvalBadgeText(proofing.published, proofing.revision, proofing.approval);
  if (!badge) return null;
  return (
    <span
      data-testid="album-approval-badge"
      title={badge.title}
      className={joinClassNames(
        "shrink-0 rounded-full px-2 py-0.5 text-[11px] font-medium whitespace-nowrap",
        TONES[badge.tone],
      )}
    >
      {badge.label}
    </span>
  );
}
