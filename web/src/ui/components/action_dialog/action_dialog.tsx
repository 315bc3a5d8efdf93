import { useId, type ReactNode } from "react";
import { Button } from "../button/button";
import { useDialogKeys } from "../dialog/dialog_keys";
import { DialogOverlay } from "../dialog/dialog_overlay";
import { CloseIcon } from "../icons/icons";
import { IconButton } from "../icon_button/icon_button";

export interface ActionDialogProps {
  open: boolean;
  title: ReactNode;
  description?: ReactNode;
  stepLabel?: ReactNode;
  icon?: ReactNode;
  onClose: () => void;
  children?: ReactNode;
  primaryLabel: ReactNode;
  onPrimary: () => void;
  primaryDisabled?: boolean;
  primaryLoading?: boolean;
  secondaryLabel?: ReactNode;
  onSecondary?: () => void;
  wide?: boolean;
  maxWidthPx?: number;
  footer?: ReactNode;
}

export function ActionDialog({
  open,
  title,
  description,
  stepLabel,
  icon,
  onClose,
  children,
  primaryLabel,
  onPrimary,
  primaryDisabled = false,
  primaryLoading = false,
  secondaryLabel = "Cancel",
  onSecondary,
  wide = false,
  maxWidthPx,
  footer,
}: ActionDialogProps) {
  const titleId = useId();
  const descriptionId = useId();
  const runPrimary = () => {
    if (!primaryDisabled && !primaryLoading) onPrimary();
  };
  useDialogKeys(open, onClose, runPrimary);
  if (!open) return null;

  return (
    <DialogOverlay
      onClose={onClose}
      labelledBy={titleId}
      describedBy={description != null ? descriptionId : undefined}
      panelClassName="w-full"
      panelStyle={{ maxWidth: maxWidthPx ?? (wide ? 400 : 340) }}
    >
      <div className="flex items-start gap-3 px-5 pt-5">
        {icon != null && (
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
            {icon}
          </span>
        )}
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="text-[15px] font-semibold">
            {title}
          </h2>
          {description != null && (
            <p id={descriptionId} className="mt-1 text-[12px] text-nobra-gray-400">
              {description}
            </p>
          )}
        </div>
        <div className="flex shrink-0 items-center gap-1.5">
          {stepLabel != null && (
            <span className="rounded-button bg-nobra-overlay-hover px-2 py-0.5 text-[11px] text-nobra-gray-400 tabular-nums">
              {stepLabel}
            </span>
          )}
          <IconButton size="sm" aria-label="Close" onClick={onClose}>
            <CloseIcon />
          </IconButton>
        </div>
      </div>
      <div className="min-h-0 flex-1 overflow-y-auto px-5 py-4">{children}</div>
      <div className="px-5 pb-5">
        {footer ?? (
          <div className="flex gap-2">
            <Button
              variant="secondary"
              className="flex-1 basis-0"
              disabled={primaryLoading}
              onClick={onSecondary ?? onClose}
            >
              {secondaryLabel}
            </Button>
            <Button
              className="flex-1 basis-0"
              disabled={primaryDisabled}
              loading={primaryLoading}
              onClick={runPrimary}
            >
              {primaryLabel}
            </Button>
          </div>
        )}
      </div>
    </DialogOverlay>
  );
}
