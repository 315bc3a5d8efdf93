// A text of the preview that becomes a field when clicked (or on Enter).
import { useEffect, useRef, type ReactNode } from "react";

export interface InlineEditableProps {
  value: string;
  emptyText: string;
  placeholder: string;
  maxLength: number;
  multiline?: boolean;
  active: boolean;
  onActivate: () => void;
  onDone: () => void;
  onChange: (value: string) => void;
  className?: string;
  label: string;
  /** Controls beside the field that keep it open when focused (such as "Draft with AI"). */
  beside?: ReactNode;
}

export function InlineEditable(props: InlineEditableProps) {
  const { value, active, maxLength } = props;
  const field = useRef<HTMLInputElement & HTMLTextAreaElement>(null);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (active) field.current?.focus();
  }, [active]);

  if (!active) {
    return (
      <span
        role="button"
        tabIndex={0}
        aria-label={props.label}
        className={`${props.className ?? ""} cursor-text`}
        onClick={props.onActivate}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            props.onActivate();
          }
        }}
      >
        {value || <span className="opacity-60">{props.emptyText}</span>}
      </span>
    );
  }
  const shared = {
    ref: field,
    value,
    maxLength,
    placeholder: props.placeholder,
    "aria-label": props.label,
    className: `${props.className ?? ""} w-full rounded bg-transparent outline outline-1 outline-[var(--sp-gold)]`,
    onChange: (event: React.ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
      props.onChange(event.target.value.slice(0, maxLength)),
    onKeyDown: (event: React.KeyboardEvent) => {
      if (event.key === "Escape" || (event.key === "Enter" && !props.multiline)) {
        event.preventDefault();
        props.onDone();
      }
    },
    onBlur: (event: React.FocusEvent) => {
      if (box.current?.contains(event.relatedTarget as Node | null)) return;
      props.onDone();
    },
  };
  return (
    <div ref={box}>
      {props.multiline ? <textarea rows={4} {...shared} /> : <input type="text" {...shared} />}
      {props.beside}
    </div>
  );
}
