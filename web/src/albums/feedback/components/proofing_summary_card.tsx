// Asks the service to turn the open comments into a numbered to-do list.
import { useState } from "react";
import { summarizeAlbumProofing, type AlbumComment, type AlbumProofingSummary } from "../../../lib";
import { errorText } from "../../../ui";
import { summaryButtonLabel } from "../lib/feedback_text";

export interface ProofingSummaryCardProps {
  bookingId: string;
  albumId: string;
  openCount: number;
  comments: readonly AlbumComment[];
  onJump: (comment: AlbumComment) => void;
}

type CardState =
  | { step: "idle"; error?: string }
  | { step: "reading" }
  | { step: "done"; summary: AlbumProofingSummary };

export function ProofingSummaryCard(props: ProofingSummaryCardProps) {
  const [state, setState] = useState<CardState>({ step: "idle" });

  const summarize = async () => {
    setState({ step: "reading" });
    try {
      const summary = await summarizeAlbumProofing(props.bookingId, props.albumId);
      setState({ step: "done", summary });
    } catch (error) {
      setState({ step: "idle", error: errorText(error, "Couldn't summarize") });
    }
  };

  if (state.step !== "done") {
    return (
      <div className="rounded-lg border border-nobra-border bg-nobra-overlay/40 p-2.5">
        <button
          type="button"
          disabled={state.step === "reading"}
          onClick={() => void summarize()}
          className="w-full rounded-md bg-nobra-bg px-2 py-1.5 text-left text-[12px] font-medium ring-1 ring-nobra-border hover:ring-nobra-primary disabled:opacity-60"
        >
          {state.step === "reading"
            ? "Reading your client's comments…"
            : summaryButtonLabel(props.openCount)}
        </button>
        {state.step === "idle" && state.error && (
          <p role="alert" className="mt-1.5 text-[11px] text-red-600">
            {state.error}
          </p>
        )}
      </div>
    );
  }

  const { summary } = state;
  const firstKnown = (ids: readonly string[]) =>
    props.comments.find((comment) => ids.includes(comment.id));
  return (
    <div
      data-testid="proofing-summary"
      className="rounded-lg border border-nobra-border bg-nobra-overlay/40 p-2.5 text-[12px]"
    >
      <p className="whitespace-pre-line">{summary.summary}</p>
      <ol className="mt-2 list-decimal space-y-1 pl-5">
        {summary.tasks.map((task, index) => {
          const comment = firstKnown(task.comment_ids ?? []);
          return (
            <li key={index}>
              <span>{task.task}</span>
              {comment && (
                <button
                  type="button"
                  onClick={() => props.onJump(comment)}
                  className="ml-1.5 text-nobra-primary hover:underline"
                >
                  {task.spread_label ? `${task.spread_label} →` : "Show →"}
                </button>
              )}
            </li>
          );
        })}
      </ol>
      <button
        type="button"
        onClick={() => setState({ step: "idle" })}
        className="mt-2 text-[11px] text-nobra-gray-400 hover:text-nobra-fg"
      >
        {summary.source === "ai" ? "Clear" : "Grouped by spread (AI unavailable) · Clear"}
      </button>
    </div>
  );
}
