// A rounded figure tile: an upper-case label, a large value and a hint; a button with onClick.
import type { ReactNode } from "react";
import { joinClassNames } from "../../ui";

export type StatTone = "default" | "warn" | "info";

export interface HomeStatTileProps {
  label: string;
  value: ReactNode;
  hint?: ReactNode;
  tone?: StatTone;
  onClick?: () => void;
}

const TONES: Record<StatTone, string> = {
  default: "bg-nobra-card ring-1 ring-nobra-border",
  warn: "bg-nobra-yellow-soft",
  info: "bg-nobra-blue-soft",
};

export function HomeStatTile({ label, value, hint, tone = "default", onClick }: HomeStatTileProps) {
  const body = (
    <>
      <span className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
        {label}
      </span>
      <span className="text-[22px] font-semibold text-nobra-fg tabular-nums">{value}</span>
      {hint !== undefined && <span className="text-[12px] text-nobra-gray-400">{hint}</span>}
    </>
  );
  const className = joinClassNames(
    "flex min-w-0 flex-col gap-1 rounded-card px-4 py-3.5 text-left",
    TONES[tone],
  );
  return onClick ? (
    <button
      type="button"
      onClick={onClick}
      className={joinClassNames(className, "transition-opacity hover:opacity-90")}
    >
      {body}
    </button>
  ) : (
    <div className={className}>{body}</div>
  );
}
