import type { ReactNode } from "react";

/** A titled setting with its explanation on the left and its control on the right. */
export function SettingRow(props: { title: string; description: string; children: ReactNode }) {
  return (
    <div className="flex items-start justify-between gap-4">
      <div className="min-w-0">
        <p className="text-[13px] font-medium text-nobra-fg">{props.title}</p>
        <p className="mt-0.5 text-[12px] text-nobra-gray-400">{props.description}</p>
      </div>
      <div className="shrink-0 pt-0.5">{props.children}</div>
    </div>
  );
}
