import type { ReactNode } from "react";
import { useTheme } from "../../../lib";
import { joinClassNames } from "../../lib/class_names";
import { DragRegion } from "../drag_region/drag_region";
import { ThemeToggle } from "../theme_toggle/theme_toggle";
import { WORDMARK_DARK_SRC, WORDMARK_LIGHT_SRC } from "../wordmark/wordmark";
import { WindowControls } from "./window_controls";

export interface WindowTitleBarProps {
  title?: string;
  trailing?: ReactNode;
  className?: string;
}

export function WindowTitleBar({ title = "Nobra", trailing, className }: WindowTitleBarProps) {
  const { resolvedTheme } = useTheme();
  return (
    <DragRegion
      className={joinClassNames(
        "nobra-desktop-titlebar relative flex h-[52px] shrink-0 items-center border-b border-nobra-border pr-3 pl-[78px] select-none",
        className,
      )}
    >
      <WindowControls className="absolute top-1/2 left-3 -translate-y-1/2" />
      <div className="nobra-chrome-dim pointer-events-none absolute inset-0 flex items-center justify-center">
        {title === "Nobra" ? (
          <img
            src={resolvedTheme === "dark" ? WORDMARK_DARK_SRC : WORDMARK_LIGHT_SRC}
            alt="Nobra"
            className="h-[15px] w-auto"
            draggable={false}
          />
        ) : (
          title !== "" && (
            <span className="font-clash text-[13px] font-semibold text-nobra-fg">{title}</span>
          )
        )}
      </div>
      <div
        data-no-drag=""
        className="relative ml-auto flex min-w-[52px] items-center justify-end gap-1.5"
      >
        {trailing}
        <ThemeToggle />
      </div>
    </DragRegion>
  );
}
