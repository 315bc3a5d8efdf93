// A full-width row of a share menu: glyph, then label.
import type { ReactNode } from "react";

export function ShareMenuItem({
  label,
  icon,
  onClick,
}: {
  label: string;
  icon: ReactNode;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      className="flex w-full items-center gap-2.5 rounded-[8px] px-2.5 py-2 text-left text-[13px] text-nobra-fg hover:bg-nobra-overlay-hover"
      onClick={onClick}
    >
      <span className="inline-flex h-4 w-4 shrink-0 items-center justify-center text-nobra-gray-400">
        {icon}
      </span>
      {label}
    </button>
  );
}
