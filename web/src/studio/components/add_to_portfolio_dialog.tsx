// Where a new picture comes from: the computer or a delivered gallery.
import { ConfirmDialog, ImageIcon, UploadIcon, type IconProps } from "../../ui";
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
  const choice = (
    Icon: (props: IconProps) => React.ReactNode,
    label: string,
    hint: string,
    act?: () => void,
  ) => (
    <button
      type="button"
      disabled={full || !act}
      onClick={() => {
        onClose();
        act?.();
      }}
      className="flex w-full items-center gap-3 rounded-card border border-nobra-border px-4 py-3 text-left hover:bg-nobra-hover disabled:opacity-50"
    >
      <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-nobra-hover text-nobra-fg-muted">
        <Icon className="h-4 w-4" />
      </span>
      <span className="flex flex-col">
        <span className="text-[13px] font-medium">{label}</span>
        <span className="text-[12px] text-nobra-fg-muted">{hint}</span>
      </span>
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
          UploadIcon,
          "Upload from computer",
          "Photo (JPG, PNG, WebP) or video (MP4, MOV)",
          onUploadFromComputer,
        )}
        {onChooseFromGallery &&
          choice(
            ImageIcon,
            "Choose from gallery",
            "Pick from delivered galleries",
            onChooseFromGallery,
          )}
      </div>
    </ConfirmDialog>
  );
}
