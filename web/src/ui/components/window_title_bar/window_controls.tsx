// Our own window buttons: the main windows have no system title bar on this platform, so the
// page draws close, minimize and maximize in the space the title bar keeps free on the left.
import type { ReactNode } from "react";
import { currentWindow, isDesktopShell } from "../../../lib";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";
import { CloseIcon, WindowMaximizeIcon, WindowMinimizeIcon } from "../icons/icons";

function ControlButton({
  label,
  hoverClass,
  onClick,
  children,
}: {
  label: string;
  hoverClass: string;
  onClick: () => Promise<void>;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={() => {
        onClick().catch(() => {
          // The shell refused (the window is closing); nothing to tell the user.
        });
      }}
      className={joinClassNames(
        "inline-flex h-4 w-4 items-center justify-center rounded-full bg-nobra-overlay-hover text-nobra-gray-400 transition-colors duration-[120ms]",
        FOCUS_RING,
        hoverClass,
      )}
    >
      {children}
    </button>
  );
}

export function WindowControls({ className }: { className?: string }) {
  if (!isDesktopShell()) return null;
  return (
    <div
      data-no-drag=""
      className={joinClassNames("nobra-chrome-dim flex items-center gap-1.5", className)}
    >
      <ControlButton
        label="Close"
        hoverClass="hover:bg-nobra-red hover:text-white"
        onClick={() => currentWindow().close()}
      >
        <CloseIcon className="h-2.5 w-2.5" />
      </ControlButton>
      <ControlButton
        label="Minimize"
        hoverClass="hover:bg-nobra-yellow hover:text-white"
        onClick={() => currentWindow().minimize()}
      >
        <WindowMinimizeIcon className="h-2.5 w-2.5" />
      </ControlButton>
      <ControlButton
        label="Maximize or restore"
        hoverClass="hover:bg-nobra-green hover:text-white"
        onClick={() => currentWindow().toggleMaximize()}
      >
        <WindowMaximizeIcon className="h-2.5 w-2.5" />
      </ControlButton>
    </div>
  );
}
