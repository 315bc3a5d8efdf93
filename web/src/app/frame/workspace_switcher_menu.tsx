// The studio switcher at the top of the sidebar: the current studio's avatar (and, expanded, its
// name); a menu of every studio the user works in, the own studio first.
import { useEffect, useId, useRef, useState } from "react";
import { currentWorkspaceOption, type WorkspaceOption } from "../../lib";
import { Avatar, ChevronDownIcon, joinClassNames } from "../../ui";

export interface WorkspaceSwitcherMenuProps {
  workspaces: readonly WorkspaceOption[];
  activeWorkspaceId: string;
  onSwitch: (workspaceId: string) => void;
  collapsed: boolean;
}

export function WorkspaceSwitcherMenu({
  workspaces,
  activeWorkspaceId,
  onSwitch,
  collapsed,
}: WorkspaceSwitcherMenuProps) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const menuId = useId();
  const current = currentWorkspaceOption(workspaces, activeWorkspaceId);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    document.addEventListener("mousedown", onPointer);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPointer);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  if (!current) return null;
  return (
    <div ref={root} className="relative" data-no-drag="">
      <button
        type="button"
        data-testid="workspace-switcher"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        title={collapsed ? current.name : undefined}
        onClick={() => setOpen((value) => !value)}
        className={joinClassNames(
          "nobra-chrome-dim flex w-full items-center gap-2.5 rounded-[10px] p-1.5 text-left transition-colors hover:bg-nobra-overlay-hover",
          open && "bg-nobra-overlay",
        )}
      >
        <Avatar
          name={current.name}
          src={current.logoUrl}
          shape="square"
          className="h-7 w-7 text-[11px]"
        />
        {!collapsed && (
          <>
            <span className="min-w-0 flex-1 truncate text-[13px] font-semibold text-nobra-fg">
              {current.name}
            </span>
            <ChevronDownIcon className="text-nobra-gray-500" />
          </>
        )}
      </button>
      {open && (
        <div
          id={menuId}
          role="menu"
          aria-label="Switch studio"
          className={joinClassNames(
            "absolute z-30 min-w-[240px] rounded-[12px] border border-nobra-border-light bg-nobra-card p-1.5 shadow-[var(--nobra-elevated-shadow-lg)] animate-scale-in",
            collapsed ? "top-0 left-[calc(100%+10px)]" : "top-[calc(100%+6px)] left-0 w-full",
          )}
        >
          <p className="px-2 pt-1 pb-1.5 text-[11px] font-medium tracking-wide text-nobra-gray-500 uppercase">
            Studios
          </p>
          {workspaces.map((option) => {
            const isCurrent = option.id === current.id;
            return (
              <button
                key={option.id}
                type="button"
                role="menuitem"
                data-testid={`workspace-option-${option.id}`}
                aria-current={isCurrent ? "true" : undefined}
                onClick={() => {
                  setOpen(false);
                  onSwitch(option.id);
                }}
                className="flex w-full items-center gap-2.5 rounded-[8px] px-2 py-1.5 text-left hover:bg-nobra-overlay-hover"
              >
                <Avatar
                  name={option.name}
                  src={option.logoUrl}
                  shape="square"
                  className="h-7 w-7 text-[11px]"
                />
                <span className="min-w-0 flex-1">
                  <span
                    className={joinClassNames(
                      "block truncate text-[13px] text-nobra-fg",
                      isCurrent && "font-semibold",
                    )}
                  >
                    {option.name}
                  </span>
                  {!option.isOwn && option.ownerName && (
                    <span className="block truncate text-[11px] text-nobra-gray-500">
                      {option.ownerName}
                    </span>
                  )}
                </span>
                {isCurrent && (
                  <span
                    aria-hidden="true"
                    className="h-2 w-2 shrink-0 rounded-full bg-nobra-primary"
                  />
                )}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
