// The save status beside the album title; a failed save is a button that tries again.
import { RETRY_SIGN, saveBadge, type SaveStatus } from "../../session";

export function SaveBadge({
  status,
  error,
  onRetry,
}: {
  status: SaveStatus;
  error: string | null;
  onRetry: () => void;
}) {
  const badge = saveBadge(status, error);
  if (badge.retryTitle) {
    return (
      <button
        type="button"
        data-testid="album-save-badge"
        title={badge.retryTitle}
        onClick={onRetry}
        className="rounded-full bg-nobra-red/15 px-2 py-0.5 text-[11px] font-medium text-nobra-red hover:bg-nobra-red/25"
      >
        {badge.label} {RETRY_SIGN}
      </button>
    );
  }
  const tone = status === "saved" ? "text-nobra-gray-400" : "text-nobra-fg";
  return (
    <span
      data-testid="album-save-badge"
      role="status"
      className={`rounded-full bg-nobra-overlay px-2 py-0.5 text-[11px] font-medium ${tone}`}
    >
      {badge.label}
    </span>
  );
}
