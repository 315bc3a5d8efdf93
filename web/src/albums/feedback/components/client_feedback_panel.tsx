// The client's comments and approval beside the canvas, in the inspector's place: pinned to
// their spreads, marked done or reopened, swap requests answered with a replacement photo.
import { useState } from "react";
import type { AlbumComment } from "../../../lib";
import { Button, joinClassNames } from "../../../ui";
import type { AlbumEditor } from "../../editor";
import { commentTarget } from "../lib/comment_targets";
import { groupComments, listsNothing } from "../lib/comment_groups";
import { approvalNoteLine, doneToggleLabel, offersSummary } from "../lib/feedback_text";
import type { AlbumProofingState } from "../lib/proofing_state";
import { ApprovalBadge } from "./approval_badge";
import { ProofingComment } from "./proofing_comment";
import { ProofingSummaryCard } from "./proofing_summary_card";

export interface ClientFeedbackPanelProps {
  editor: AlbumEditor;
  proofing: AlbumProofingState;
  onClose: () => void;
  /** "⌘" or "Ctrl+", for the undo hint in the swap toast. */
  mod?: string;
}

function Message({ title, text }: { title: string; text: string }) {
  return (
    <div className="px-3 py-8 text-center">
      <p className="text-[13px] font-medium">{title}</p>
      <p className="mt-1 text-[12px] text-nobra-gray-400">{text}</p>
    </div>
  );
}

export function ClientFeedbackPanel({
  editor,
  proofing,
  onClose,
  mod = "Ctrl+",
}: ClientFeedbackPanelProps) {
  const [showResolved, setShowResolved] = useState(false);
  const { doc } = editor;
  const list = groupComments(proofing.comments, doc.spreads, proofing.spreadIdFor, showResolved);
  const note = approvalNoteLine(proofing.approval);

  const jump = (comment: AlbumComment) => {
    const target = commentTarget(editor.doc, proofing.spreadIdFor(comment), comment.photo_id);
    if (!target) return;
    if (target.frameId) editor.selectFrame(target.spreadId, target.frameId);
    else editor.focusSpread(target.spreadId);
    document
      .querySelector(`[data-comment-id="${CSS.escape(comment.id)}"]`)
      ?.scrollIntoView?.({ block: "nearest" });
  };

  const renderComment = (comment: AlbumComment) => (
    <ProofingComment
      key={comment.id}
      comment={comment}
      editor={editor}
      proofing={proofing}
      mod={mod}
      onJump={jump}
    />
  );

  const body = () => {
    if (!proofing.published) {
      return (
        <Message
          title="Share the album to collect feedback"
          text="Use Share → Create link. Your client can comment on any spread or photo, ask for swaps, and approve the album — it all lands here."
        />
      );
    }
    if (proofing.comments.length === 0) {
      return (
        <Message
          title="No comments yet"
          text="When your client comments on the shared album you'll see it here, pinned to the spread it's about."
        />
      );
    }
    if (listsNothing(list)) {
      return <p className="px-3 py-8 text-center text-[13px]">All feedback is done ✓</p>;
    }
    return (
      <div className="space-y-4">
        {list.groups.map((group) => (
          <section key={group.spreadId} aria-label={group.label}>
            <button
              type="button"
              onClick={() => editor.focusSpread(group.spreadId)}
              className={joinClassNames(
                "mb-1.5 text-[11px] font-semibold tracking-wide uppercase",
                group.spreadId === editor.activeSpreadId
                  ? "text-nobra-primary"
                  : "text-nobra-gray-400 hover:text-nobra-fg",
              )}
            >
              {group.label}
            </button>
            <div className="space-y-2">{group.comments.map(renderComment)}</div>
          </section>
        ))}
        {list.removed.length > 0 && (
          <section aria-label="Removed spreads">
            <p className="mb-1.5 text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
              Removed spreads
            </p>
            <div className="space-y-2">{list.removed.map(renderComment)}</div>
          </section>
        )}
      </div>
    );
  };

  return (
    <aside
      aria-label="Client feedback"
      data-testid="client-feedback-panel"
      className="flex w-[300px] shrink-0 flex-col border-l border-nobra-border bg-nobra-bg"
    >
      <header className="flex flex-wrap items-center gap-x-2 gap-y-1 border-b border-nobra-border px-3 py-2">
        <h2 className="text-[13px] font-semibold whitespace-nowrap">Client feedback</h2>
        <Button
          variant="ghost"
          size="sm"
          className="ml-auto"
          onClick={() => void proofing.refresh()}
        >
          Refresh
        </Button>
        <button
          type="button"
          aria-label="Close feedback"
          onClick={onClose}
          className="h-6 w-6 rounded text-nobra-gray-400 hover:bg-nobra-overlay hover:text-nobra-fg"
        >
          ✕
        </button>
        <div className="basis-full empty:hidden">
          <ApprovalBadge proofing={proofing} />
        </div>
      </header>
      <div className="min-h-0 flex-1 space-y-3 overflow-y-auto p-3">
        {proofing.published && offersSummary(proofing.openCount) && (
          <ProofingSummaryCard
            bookingId={doc.bookingId}
            albumId={doc.albumId}
            openCount={proofing.openCount}
            comments={proofing.comments}
            onJump={jump}
          />
        )}
        {note && <p className="text-[12px] text-nobra-gray-300 italic">{note}</p>}
        {body()}
      </div>
      {proofing.published && list.resolvedCount > 0 && (
        <footer className="border-t border-nobra-border px-3 py-2">
          <button
            type="button"
            onClick={() => setShowResolved((shown) => !shown)}
            className="text-[12px] text-nobra-gray-400 hover:text-nobra-fg"
          >
            {doneToggleLabel(showResolved, list.resolvedCount)}
          </button>
        </footer>
      )}
    </aside>
  );
}
