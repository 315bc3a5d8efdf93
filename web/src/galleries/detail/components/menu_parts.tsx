// The rows of the gallery's menus: items, dividers and notes.
import type { ReactNode } from "react";
import { joinClassNames } from "../../../ui";

export const MENU_PANEL =
  "min-w-[200px] rounded-[12px] bg-nobra-surface p-1 text-[12px] text-nobra-fg shadow-lg ring-1 ring-nobra-border";

export function MenuItem({
  children,
  onClick,
  disabled = false,
  destructive = false,
  trailing,
}: {
  children: ReactNode;
  onClick: () => void;
  disabled?: boolean;
  destructive?: boolean;
  trailing?: ReactNode;
}) {
  return (
    <button
      type="button"
      role="menuitem"
      disabled={disabled}
      onClick={onClick}
      className={joinClassNames(
        "flex w-full items-center justify-between gap-3 rounded-[8px] px-2.5 py-1.5 text-left hover:bg-nobra-overlay-hover disabled:cursor-not-allowed disabled:opacity-50",
        destructive && "text-nobra-red",
      )}
    >
      <span className="truncate">{children}</span>
      {trailing != null && <span className="text-nobra-gray-400">{trailing}</span>}
    </button>
  );
}

export function MenuDivider() {
  return <div role="separator" className="my-1 h-px bg-nobra-border" />;
}

export function MenuNote({ children }: { children: ReactNode }) {
  return <p className="px-2.5 py-1.5 text-nobra-gray-400">{children}</p>;
}
