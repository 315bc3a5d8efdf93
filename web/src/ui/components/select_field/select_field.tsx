import type { ReactNode, SelectHTMLAttributes } from "react";
import { joinClassNames } from "../../lib/class_names";
import { fieldIdFromLabel } from "../../lib/field_id";
import { FieldFrame } from "../field_frame/field_frame";

export interface SelectFieldProps extends Omit<
  SelectHTMLAttributes<HTMLSelectElement>,
  "className"
> {
  label?: string;
  error?: ReactNode;
  hint?: ReactNode;
  className?: string;
}

/** A native select in the kit's field frame; the options are its children. */
export function SelectField({
  id,
  label,
  error,
  hint,
  className,
  children,
  ...rest
}: SelectFieldProps) {
  const selectId = id ?? (label ? fieldIdFromLabel(label) : undefined);
  const hasError = error != null && error !== "";
  return (
    <FieldFrame id={selectId} label={label} error={error} hint={hint} className={className}>
      <select
        id={selectId}
        aria-invalid={hasError || undefined}
        className={joinClassNames("nobra-select", hasError && "ring-2 ring-nobra-red/40")}
        {...rest}
      >
        {children}
      </select>
    </FieldFrame>
  );
}
