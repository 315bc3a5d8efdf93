// Toggle chips, one per permission: pressed when granted.
import { useId } from "react";
import { PERMISSION_LABELS, type PermissionFlag, type TeamPermissions } from "../../lib";
import { joinClassNames } from "../../ui";

export interface PermissionChecklistProps {
  label?: string;
  hint?: string;
  permissions: TeamPermissions;
  onChange: (permissions: TeamPermissions) => void;
  exclude?: readonly PermissionFlag[];
}

export function ToggleChip({
  pressed,
  onClick,
  children,
}: {
  pressed: boolean;
  onClick: () => void;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      aria-pressed={pressed}
      onClick={onClick}
      className={joinClassNames(
        "rounded-full border px-3 py-1 text-[12px] font-medium transition-colors",
        pressed
          ? "border-nobra-primary bg-nobra-primary-soft text-nobra-primary"
          : "border-nobra-border text-nobra-gray-400 hover:text-nobra-fg",
      )}
    >
      {children}
    </button>
  );
}

export function PermissionChecklist({
  label = "Can do",
  hint,
  permissions,
  onChange,
  exclude = [],
}: PermissionChecklistProps) {
  const labelId = useId();
  return (
    <div role="group" aria-labelledby={labelId} className="flex flex-col gap-2">
      <p id={labelId} className="text-[12px] font-semibold text-nobra-gray-300">
        {label}
      </p>
      {hint ? <p className="text-[12px] text-nobra-gray-500">{hint}</p> : null}
      <div className="flex flex-wrap gap-1.5">
        {PERMISSION_LABELS.filter(([flag]) => !exclude.includes(flag)).map(([flag, text]) => (
          <ToggleChip
            key={flag}
            pressed={permissions[flag] === true}
            onClick={() => onChange({ ...permissions, [flag]: !permissions[flag] })}
          >
            {text}
          </ToggleChip>
        ))}
      </div>
    </div>
  );
}
