import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export type StatusTone =
  "new" | "pending" | "ready" | "edited" | "delivered" | "shared" | "neutral";

const TONES: Record<StatusTone, string> = {
  new: "bg-nobra-pink-soft text-nobra-pink",
  pending: "bg-nobra-yellow-soft text-nobra-yellow",
  ready: "bg-nobra-green-soft text-nobra-green",
  edited: "bg-nobra-blue-soft text-nobra-blue",
  delivered: "bg-nobra-delivered-soft text-nobra-delivered",
  shared: "bg-nobra-primary-soft text-nobra-primary",
  neutral: "bg-nobra-overlay-hover text-nobra-gray-400",
};

export function StatusPill({
  tone = "neutral",
  children,
  className,
}: {
  tone?: StatusTone;
  children: ReactNode;
  className?: string;
}) {
  return (
    <span
      className={joinClassNames(
        "inline-flex h-5 items-center rounded-button px-2 text-[11px] font-medium whitespace-nowrap",
        TONES[tone],
        className,
      )}
    >
      {children}
    </span>
  );
}
