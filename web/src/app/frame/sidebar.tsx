// The sidebar: one entry per area the workspace shows.
import type { AreaId, SidebarItem } from "../lib";

export interface SidebarProps {
  items: readonly SidebarItem[];
  activeArea: AreaId;
  onSelect: (area: AreaId) => void;
}

export function Sidebar({ items, activeArea, onSelect }: SidebarProps) {
  return (
    <nav className="flex w-[220px] shrink-0 flex-col gap-1 border-r border-nobra-border p-3">
      {items.map((item) => (
        <button
          key={item.id}
          type="button"
          data-testid={`sidebar-${item.id}`}
          aria-current={item.id === activeArea ? "page" : undefined}
          onClick={() => onSelect(item.id)}
          className={`rounded-md px-3 py-2 text-left text-[14px] ${
            item.id === activeArea ? "bg-nobra-surface font-semibold" : "hover:bg-nobra-surface"
          }`}
        >
          {item.label}
        </button>
      ))}
    </nav>
  );
}
