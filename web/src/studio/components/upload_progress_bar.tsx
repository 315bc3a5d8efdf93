// How far the upload onto this picture has got: a bar with the percent, or a wait before the
// first bytes leave.
import { uploadProgressText } from "../lib/upload_progress";

export function UploadProgressBar({
  percent,
  label,
  className = "",
}: {
  percent: number | null;
  label: string;
  className?: string;
}) {
  const text = uploadProgressText(percent);
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent ?? undefined}
      aria-valuetext={text}
      data-hero-control=""
      className={`pointer-events-none flex items-center gap-2 rounded-full bg-black/60 px-3 py-1.5 text-[12px] text-white ${className}`}
    >
      <span className="h-1 flex-1 overflow-hidden rounded-full bg-white/25">
        <span
          className={`block h-full rounded-full bg-[var(--sp-gold-soft)] transition-[width] duration-200 ${percent === null ? "animate-pulse" : ""}`}
          style={{ width: `${percent ?? 100}%` }}
        />
      </span>
      <span className="tabular-nums">{text}</span>
    </div>
  );
}
