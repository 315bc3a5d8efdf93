// One client comment: who, when and what, the photo it is about with replacements to choose
// from, and the buttons that show it in the album or mark it done.
import { useState } from "react";
import type { AlbumComment } from "../../../lib";
import { Button, errorText, joinClassNames, useToast } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import { editorOperations, type AlbumEditor } from "../../editor";
import { REPLACEMENT_REASON_LABELS, replacementSuggestions } from "../../layout";
import type { AlbumPhoto } from "../../model";
import { commentTarget, framesHoldingPhoto } from "../lib/comment_targets";
import {
  commentAuthor,
  commentDate,
  earlierRevision,
  isSwapRequest,
  swappedToast,
} from "../lib/feedback_text";
import type { AlbumProofingState } from "../lib/proofing_state";

export interface ProofingCommentProps {
  comment: AlbumComment;
  editor: AlbumEditor;
  proofing: AlbumProofingState;
  mod: string;
  /** Shows the comment's spread, and its photo's frame when it names one. */
  onJump: (comment: AlbumComment) => void;
}

function Thumb({ photo, className }: { photo: AlbumPhoto; className: string }) {
  const url = albumPhotoThumbUrl(photo);
  return url ? (
    <img src={url} alt="" draggable={false} className={joinClassNames("object-cover", className)} />
  ) : (
    <span className={joinClassNames("bg-nobra-overlay", className)} />
  );
}

export function ProofingComment({ comment, editor, proofing, mod, onJump }: ProofingCommentProps) {
  const { showToast } = useToast();
  const [updating, setUpdating] = useState(false);
  const { doc } = editor;
  const target = commentTarget(doc, proofing.spreadIdFor(comment), comment.photo_id);
  const photo = comment.photo_id ? editor.photoById.get(comment.photo_id) : undefined;
  const open = comment.status !== "resolved";
  const date = commentDate(comment.created_at);
  const olderRevision = earlierRevision(comment, proofing.revision);
  const candidates =
    open && target && comment.photo_id
      ? replacementSuggestions(doc, target.spreadId, comment.photo_id)
      : [];

  const setStatus = async (status: "open" | "resolved") => {
    setUpdating(true);
    try {
      await proofing.setCommentStatus(comment.id, status);
    } catch (error) {
      showToast(errorText(error, "Couldn't update the comment"), "error");
    } finally {
      setUpdating(false);
    }
  };

  const chooseReplacement = async (replacement: AlbumPhoto) => {
    if (!target) return;
    const frameIds = framesHoldingPhoto(editor.doc, target.spreadId, comment.photo_id);
    if (!frameIds.length) {
      showToast("That photo is no longer on this spread.", "error");
      return;
    }
    const { spreadId } = target;
    if (frameIds.length === 1) {
      editor.replacePhotoInFrame(spreadId, frameIds[0], replacement.photo_id);
    } else {
      // A panorama split across the pages: both halves take the new photo, in one undo step.
      editor.commit((doc) =>
        frameIds.reduce(
          (next, frameId) =>
            editorOperations.setFramePhoto(next, spreadId, frameId, replacement.photo_id),
          doc,
        ),
      );
    }
    editor.selectFrame(spreadId, frameIds[0]);
    try {
      await proofing.setCommentStatus(comment.id, "resolved");
      showToast(swappedToast(true, mod));
    } catch {
      showToast(swappedToast(false, mod), "error");
    }
  };

  return (
    <article
      data-testid="proofing-comment"
      data-comment-id={comment.id}
      className={joinClassNames(
        "rounded-lg border border-nobra-border p-2.5 text-[12px]",
        open ? "bg-nobra-bg" : "bg-nobra-overlay/40 opacity-70",
      )}
    >
      <div className="flex gap-2">
        {photo && <Thumb photo={photo} className="h-10 w-10 shrink-0 rounded" />}
        <div className="min-w-0 flex-1">
          <p className="flex flex-wrap items-baseline gap-x-1.5 text-[11px] text-nobra-gray-400">
            <span className="font-semibold text-nobra-fg">{commentAuthor(comment)}</span>
            {isSwapRequest(comment) && (
              <span className="rounded bg-amber-500/15 px-1 text-amber-700 dark:text-amber-300">
                Swap photo
              </span>
            )}
            {date && <span>{date}</span>}
            {olderRevision !== null && (
              <span title={`Left on version ${olderRevision}`}>· v{olderRevision}</span>
            )}
          </p>
          <p className="mt-1 break-words whitespace-pre-line text-nobra-fg">{comment.body ?? ""}</p>
        </div>
      </div>
      {candidates.length > 0 && (
        <div className="mt-2">
          <p className="mb-1 text-[10px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
            {isSwapRequest(comment) ? "Suggested replacements" : "Alternatives"}
          </p>
          <div className="flex gap-1.5">
            {candidates.map(({ photo: candidate, reasons }) => (
              <button
                key={candidate.photo_id}
                type="button"
                data-testid="replacement-candidate"
                data-photo-id={candidate.photo_id}
                title={`Use ${candidate.file_name} — ${reasons.map((r) => REPLACEMENT_REASON_LABELS[r]).join(" · ")}`}
                onClick={() => void chooseReplacement(candidate)}
                className="relative h-14 w-14 overflow-hidden rounded ring-1 ring-nobra-border hover:ring-2 hover:ring-nobra-primary"
              >
                <Thumb photo={candidate} className="h-full w-full" />
                {reasons.includes("unplaced") && (
                  <span className="absolute inset-x-0 bottom-0 bg-black/60 text-center text-[8px] font-semibold tracking-wide text-white">
                    UNUSED
                  </span>
                )}
              </button>
            ))}
          </div>
        </div>
      )}
      <div className="mt-2 flex justify-end gap-1">
        <Button
          variant="ghost"
          size="sm"
          disabled={!target}
          title={target ? undefined : "That spread is no longer in the album"}
          onClick={() => onJump(comment)}
        >
          {comment.photo_id ? "Show photo" : "Show spread"}
        </Button>
        <Button
          variant="secondary"
          size="sm"
          disabled={updating}
          onClick={() => void setStatus(open ? "resolved" : "open")}
        >
          {open ? "Mark done" : "Reopen"}
        </Button>
      </div>
    </article>
  );
}
