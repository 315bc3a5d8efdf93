// Tells the user, after a fresh layout, that the album came out short of its page budget or has
// empty pages, and takes them to the first empty page or to the unused photos.
import { useId } from "react";
import { Button, DialogOverlay, useDialogKeys } from "../../../ui";
import {
  pageBudgetDialogText,
  type PageBudgetReport,
  type ReportText,
} from "../lib/page_budget_report";

export interface PageBudgetReportDialogProps {
  report: PageBudgetReport;
  /** Opens the edit view on a spread. */
  onGoToSpread: (spreadId: string) => void;
  /** Sets the tray to the unused photos. */
  onShowUnused: () => void;
  onClose: () => void;
}

const sentence = (parts: ReportText) =>
  parts.map((part, index) =>
    typeof part === "string" ? part : <strong key={index}>{part.strong}</strong>,
  );

export function PageBudgetReportDialog(props: PageBudgetReportDialogProps) {
  const titleId = useId();
  const text = pageBudgetDialogText(props.report);
  const confirm = () => {
    const { confirm: action } = text;
    if (action.kind === "spread") props.onGoToSpread(action.spreadId);
    if (action.kind === "unused") props.onShowUnused();
    props.onClose();
  };
  useDialogKeys(true, props.onClose, confirm);
  return (
    <DialogOverlay
      onClose={props.onClose}
      labelledBy={titleId}
      panelClassName="w-[400px] max-w-full"
    >
      <div className="p-5" data-testid="page-budget-report">
        <h2 id={titleId} className="text-[15px] font-semibold">
          {text.title}
        </h2>
        <ul className="mt-3 space-y-2 text-[12px] text-nobra-gray-300">
          {text.points.map((point, index) => (
            <li key={index}>{sentence(point)}</li>
          ))}
        </ul>
        <div className="mt-5 flex gap-2">
          {text.cancel && (
            <Button variant="secondary" className="flex-1 basis-0" onClick={props.onClose}>
              {text.cancel}
            </Button>
          )}
          <Button variant="primary" className="flex-1 basis-0" onClick={confirm}>
            {text.confirm.label}
          </Button>
        </div>
      </div>
    </DialogOverlay>
  );
}
