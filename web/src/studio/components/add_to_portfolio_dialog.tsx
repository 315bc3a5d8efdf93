// Where a new picture comes from: the computer (or, later, a delivered gallery).
import { ConfirmDialog } from "../../ui";
import { PORTFOLIO_LIMIT } from "../lib/portfolio_items";

export function addDialogDescription(free: number): string {
  if (free <= 0) return "Portfolio is full — remove a photo to add more.";
  return `${free} slot${free === 1 ? "" : "s"} remaining (${PORTFOLIO_LIMIT - free}/${PORTFOLIO_LIMIT} used)`;
}

export function AddToPortfolioDialog({
  open,
  onClose,
  onUploadFromComputer,
  onChooseFromGallery,
  freeSlots,
}: {
  open: boolean;
  onClose: () => void;
  onUploadFromComputer: () => void;
  onChooseFromGallery?: () => void;
  freeSlots: number;
}) {
  const full = freeSlots <= 0;
  const choice = (label: string, hint: string, act?: () => void) => (
    <button
      type="button"
      disabled={full || !act}
      onClick={() => {
        onClose();
        act?.();
      }}
      className="flex w-full flex-col items-start rounded-card border border-nobra-border px-4 py-3 text-left hover:bg-nobra-hover disabled:opacity-50"
    >
      <span className="text-[13px] font-medium">{label}</span>
      <span className="text-[12px] text-nobra-fg-muted">{hint}</span>
    </button>
  );
  return (
    <ConfirmDialog
      open={open}
      onClose={onClose}
      title="Add to portfolio"
      description={addDialogDescription(freeSlots)}
      widthClass="w-[340px]"
    >
      <div className="flex flex-col gap-2">
        {choice(
          "Upload from computer",
          "Photo (JPG, PNG, WebP) or video (MP4, MOV)",
          onUploadFromComputer,
        )}
        {onChooseFromGallery &&
          choice("Choose from gallery", "Pick from delivered galleries", onChooseFromGallery)}
      </div>
    </ConfirmDialog>
  );
}
