// The header button of a settings page: back to the index when opened from it, else close.
import { ChevronLeftIcon, CloseIcon } from "../../ui";

export function SettingsBackButton({
  onBack,
  onClose,
}: {
  onBack?: () => void;
  onClose: () => void;
}) {
  const back = onBack !== undefined;
  return (
    <button
      type="button"
      aria-label={back ? "Back to studio settings" : "Close"}
      onClick={back ? onBack : onClose}
      className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-surface-3 hover:text-nobra-fg"
    >
      {back ? <ChevronLeftIcon className="h-4 w-4" /> : <CloseIcon className="h-4 w-4" />}
    </button>
  );
}
