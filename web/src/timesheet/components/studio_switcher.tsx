// Chooses which studio's timesheet shows: the own studio, then those the user joined.
import { useEffect, useRef, useState } from "react";
import { Avatar, ChevronDownIcon } from "../../ui";
import type { TimesheetStudio } from "../lib/studios";

export interface StudioSwitcherProps {
  workspaces: TimesheetStudio[];
  activeId: string | null;
  onSelect: (id: string) => void;
}

export function StudioSwitcher({ workspaces, activeId, onSelect }: StudioSwitcherProps) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const active = workspaces.find((w) => w.id === activeId);

  useEffect(() => {
    if (!open) return;
    const press = (event: PointerEvent) => {
      const target = event.target as Node;
      if (!button.current?.contains(target) && !list.current?.contains(target)) setOpen(false);
    };
    window.addEventListener("pointerdown", press);
    return () => window.removeEventListener("pointerdown", press);
  }, [open]);

  if (workspaces.length <= 1) {
    return <p className="truncate text-[13px] font-semibold">{active?.name ?? "Studio"}</p>;
  }
  const group = (label: string, studios: TimesheetStudio[]) =>
    studios.length > 0 && (
      <div role="group" aria-label={label}>
        <p className="px-2 pt-2 pb-1 text-[11px] font-semibold text-nobra-gray-400">{label}</p>
        {studios.map((studio) => (
          <button
            key={studio.id}
            type="button"
            role="option"
            aria-selected={studio.id === activeId}
            onClick={() => {
              onSelect(studio.id);
              setOpen(false);
            }}
            className="flex w-full items-center gap-2 rounded-md px-2 py-1.5 text-left hover:bg-nobra-overlay aria-selected:bg-nobra-primary-soft"
          >
            <Avatar
              name={studio.ownerName || studio.name}
              src={studio.ownerAvatarUrl}
              shape="square"
              className="h-6 w-6 text-[10px]"
            />
            <span className="flex min-w-0 flex-col">
              <span className="truncate text-[13px]">{studio.name}</span>
              <span className="truncate text-[11px] text-nobra-gray-400">{studio.ownerName}</span>
            </span>
          </button>
        ))}
      </div>
    );

  return (
    <div className="relative">
      <button
        ref={button}
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
        className="flex w-full items-center gap-1 rounded-md px-1 py-1 text-[13px] font-semibold hover:bg-nobra-overlay"
      >
        <span className="truncate">{active?.name ?? "Studio"}</span>
        <ChevronDownIcon />
      </button>
      {open && (
        <div
          ref={list}
          role="listbox"
          aria-label="Choose studio"
          className="absolute top-full left-0 z-30 mt-[6px] max-h-[280px] min-w-[240px] overflow-y-auto rounded-lg bg-nobra-card p-1 shadow-xl ring-1 ring-nobra-border"
        >
          {group(
            "Your studio",
            workspaces.filter((w) => w.isOwn),
          )}
          {group(
            "Joined",
            workspaces.filter((w) => !w.isOwn),
          )}
        </div>
      )}
    </div>
  );
}
