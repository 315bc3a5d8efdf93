// The field of the date and time pickers: a button in the kit's field box that opens the
// picker's popover, showing the value or a placeholder.
import type { ReactNode, Ref } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";
import { fieldBoxClass } from "../field_frame/field_frame";

export interface PickerFieldProps {
  ref: Ref<HTMLButtonElement>;
  id?: string;
  "aria-label"?: string;
  open: boolean;
  disabled: boolean;
  onToggle: () => void;
  icon: ReactNode;
  /** The value as shown, or null to show the placeholder. */
  text: string | null;
  placeholder: string;
}

export function PickerField({
  ref,
  id,
  "aria-label": ariaLabel,
  open,
  disabled,
  onToggle,
  icon,
  text,
  placeholder,
}: PickerFieldProps) {
  return (
    <button
      ref={ref}
      id={id}
      type="button"
      aria-label={ariaLabel}
      aria-expanded={open}
      disabled={disabled}
      onClick={onToggle}
      className={joinClassNames(fieldBoxClass(false), "text-left disabled:opacity-50", FOCUS_RING)}
    >
      <span className="text-nobra-gray-400">{icon}</span>
      <span className={joinClassNames("flex-1 truncate", text === null && "text-nobra-gray-500")}>
        {text ?? placeholder}
      </span>
    </button>
  );
}
