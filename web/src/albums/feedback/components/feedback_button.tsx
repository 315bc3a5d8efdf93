// The toolbar's way into the feedback panel, with the number of comments still open.
import { joinClassNames } from "../../../ui";

export interface FeedbackButtonProps {
  open: boolean;
  openCount: number;
  onToggle: () => void;
}

export function FeedbackButton({ open, openCount, onToggle }: FeedbackButtonProps) {
  return (
    <button
      type="button"
      data-tour="editor-feedback"
      title="Comments and approval from your client"
      aria-pressed={open}
      onClick={onToggle}
      className={joinClassNames(
        "flex h-7 items-center gap-1.5 rounded-md px-2.5 text-[12px]",
        open ? "bg-nobra-primary/15 text-nobra-fg" : "text-nobra-gray-300 hover:bg-nobra-overlay",
      )}
    >
      Feedback
      {openCount > 0 && (
        <span
          data-testid="feedback-open-count"
          className="rounded-full bg-nobra-primary px-1.5 text-[10px] leading-4 text-white"
        >
          {openCount}
        </span>
      )}
    </button>
  );
}
