import { useRef, type CSSProperties, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { joinClassNames } from "../../lib/class_names";

export interface DialogOverlayProps {
  onClose: () => void;
  labelledBy: string;
  describedBy?: string;
  panelClassName?: string;
  panelStyle?: CSSProperties;
  children: ReactNode;
}

/** The dimmed cover and centred panel of the kit's dialogs. */
export function DialogOverlay({
  onClose,
  labelledBy,
  describedBy,
  panelClassName,
  panelStyle,
  children,
}: DialogOverlayProps) {
  // A press that starts in the panel and ends on the backdrop (selecting text) is not a
  // click on the backdrop.
  const pressedBackdrop = useRef(false);
  return createPortal(
    <div
      role="dialog"
      aria-modal="true"
      aria-labelledby={labelledBy}
      aria-describedby={describedBy}
      className="fixed inset-0 z-[200] flex items-center justify-center bg-black/60 p-4"
      onMouseDown={(event) => {
        pressedBackdrop.current = event.target === event.currentTarget;
      }}
      onClick={(event) => {
        if (event.target === event.currentTarget && pressedBackdrop.current) onClose();
        pressedBackdrop.current = false;
      }}
    >
      <div
        className={joinClassNames(
          "nobra-elevated-lg flex max-h-[90vh] animate-scale-in flex-col rounded-card bg-nobra-card text-nobra-fg ring-1 ring-nobra-border",
          panelClassName,
        )}
        style={panelStyle}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}
