import type { InputHTMLAttributes, ReactNode } from "react";
import { fieldIdFromLabel } from "../../lib/field_id";
import { FieldFrame, fieldBoxClass } from "../field_frame/field_frame";

export interface TextFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "className"> {
  label?: string;
  error?: ReactNode;
  hint?: ReactNode;
  trailing?: ReactNode;
  className?: string;
}

export function TextField({
  id,
  label,
  error,
  hint,
  trailing,
  className,
  ...rest
}: TextFieldProps) {
  const inputId = id ?? (label ? fieldIdFromLabel(label) : undefined);
  const hasError = error != null && error !== "";
  return (
    <FieldFrame id={inputId} label={label} error={error} hint={hint} className={className}>
      <div className={fieldBoxClass(hasError)}>
        <input
          id={inputId}
          aria-invalid={hasError || undefined}
          className="h-8 min-w-0 flex-1 bg-transparent text-[13px] text-nobra-fg outline-none placeholder:text-nobra-gray-500 disabled:opacity-50"
          {...rest}
        />
        {trailing}
      </div>
    </FieldFrame>
  );
}
