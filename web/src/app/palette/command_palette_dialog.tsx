// The command palette: a search field over the frame's commands, driven by the arrow keys, Enter
// and Escape on the whole window while it is open.
import { useEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { modKeyLabel } from "../../ui";
import { filterCommands, type PaletteCommand } from "./palette_commands";

export interface CommandPaletteDialogProps {
  open: boolean;
  onClose: () => void;
  items: readonly PaletteCommand[];
}

export function CommandPaletteDialog({ open, onClose, items }: CommandPaletteDialogProps) {
  const [query, setQuery] = useState("");
  const [selected, setSelected] = useState(0);
  const inputRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const matches = useMemo(() => filterCommands(items, query), [items, query]);

  // Closing forgets the query and the selection; opening focuses the field on the next tick.
  useEffect(() => {
    if (!open) {
      setQuery("");
      setSelected(0);
      return;
    }
    const tick = window.setTimeout(() => inputRef.current?.focus(), 0);
    return () => window.clearTimeout(tick);
  }, [open]);

  const run = (command: PaletteCommand | undefined) => {
    if (!command) return;
    onClose();
    command.run();
  };
  const latest = useRef({ matches, selected, run, onClose });
  latest.current = { matches, selected, run, onClose };

  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      const now = latest.current;
      if (event.key === "ArrowDown") {
        event.preventDefault();
        setSelected((index) => Math.min(index + 1, Math.max(0, now.matches.length - 1)));
      } else if (event.key === "ArrowUp") {
        event.preventDefault();
        setSelected((index) => Math.max(index - 1, 0));
      } else if (event.key === "Enter") {
        event.preventDefault();
        now.run(now.matches[now.selected]);
      } else if (event.key === "Escape") {
        event.preventDefault();
        now.onClose();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [open]);

  useEffect(() => {
    const row = listRef.current?.children[selected] as HTMLElement | undefined;
    row?.scrollIntoView?.({ block: "nearest" });
  }, [selected]);

  if (!open) return null;
  return createPortal(
    <div className="fixed inset-0 z-[100]" data-testid="command-palette">
      <button
        type="button"
        aria-label="Close command palette"
        className="absolute inset-0 h-full w-full cursor-default bg-black/40"
        onClick={onClose}
      />
      <div
        role="dialog"
        aria-label="Command palette"
        className="absolute left-1/2 top-[14vh] w-[calc(100%-32px)] max-w-[520px] -translate-x-1/2 overflow-hidden rounded-card border border-nobra-border bg-nobra-card text-nobra-fg nobra-elevated-lg"
      >
        <div className="flex items-center gap-2 border-b border-nobra-border px-4 py-3">
          <input
            ref={inputRef}
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setSelected(0);
            }}
            placeholder="Jump to…"
            aria-label="Search commands"
            className="min-w-0 flex-1 bg-transparent text-[15px] outline-none placeholder:text-nobra-gray-400"
          />
          <kbd className="rounded border border-nobra-border px-1.5 py-0.5 text-[11px] text-nobra-gray-400">
            esc
          </kbd>
        </div>
        {matches.length === 0 ? (
          <p className="px-4 py-6 text-center text-[13px] text-nobra-gray-400">No matches</p>
        ) : (
          <ul ref={listRef} className="max-h-[320px] overflow-y-auto py-1" role="listbox">
            {matches.map((command, index) => (
              <li
                key={command.id}
                role="option"
                aria-selected={index === selected}
                data-testid={`palette-${command.id}`}
                onMouseMove={() => setSelected(index)}
                onClick={() => run(command)}
                className={`mx-1 flex cursor-pointer items-center justify-between rounded-[8px] px-3 py-2 ${
                  index === selected ? "bg-nobra-primary/10" : ""
                }`}
              >
                <span className="flex flex-col">
                  <span className="text-[14px] font-medium">{command.label}</span>
                  <span className="text-[11px] text-nobra-gray-400">{command.group}</span>
                </span>
                {command.hint ? (
                  <span className="text-[12px] text-nobra-gray-400">{command.hint}</span>
                ) : null}
              </li>
            ))}
          </ul>
        )}
        <div className="border-t border-nobra-border px-4 py-2 text-[11px] text-nobra-gray-400">
          {modKeyLabel()}K to open · ↑↓ enter
        </div>
      </div>
    </div>,
    document.body,
  );
}
