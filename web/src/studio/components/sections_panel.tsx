// The Sections panel: which sections show and in what order, and the page's options.
import { useEffect, useRef } from "react";
import {
  STUDIO_PAGE_SECTIONS,
  STUDIO_PAGE_SECTION_DESCRIPTIONS,
  type PageSection,
  type PortfolioSectionKey,
} from "../lib/page_sections";
import { PageSectionSwitch } from "./page_section_switch";
import { SortableList } from "./sortable_list";

export interface SectionsPanelProps {
  sections: PageSection[];
  onToggleSection: (key: PortfolioSectionKey) => void;
  onMoveSection: (from: PortfolioSectionKey, to: PortfolioSectionKey) => void;
  options: {
    label: string;
    description: string;
    checked: boolean;
    onChange: (on: boolean) => void;
  }[];
  onClose: () => void;
}

export function StudioPageSectionsPanel(props: SectionsPanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  const { onClose } = props;
  useEffect(() => {
    const outside = (event: PointerEvent) => {
      if (!panel.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener("pointerdown", outside, true);
    return () => document.removeEventListener("pointerdown", outside, true);
  }, [onClose]);
  const byKey = new Map(props.sections.map((s) => [s.key, s]));
  return (
    <div
      ref={panel}
      role="dialog"
      aria-label="Page sections"
      className="absolute right-4 top-14 z-30 w-[380px] rounded-card border border-nobra-border bg-nobra-surface p-4 text-nobra-fg shadow-lg"
    >
      <h3 className="text-[14px] font-semibold">Page sections</h3>
      <p className="mb-3 text-[12px] text-nobra-fg-muted">
        Drag to reorder how these appear on your public studio page.
      </p>
      <SortableList
        ids={props.sections.map((s) => s.key)}
        fixed={(key) => key === "hero"}
        onMove={props.onMoveSection}
        className="flex flex-col gap-1"
        renderItem={(key, handle) => (
          <div
            className="flex items-center gap-3 rounded px-2 py-2"
            data-testid={`section-row-${key}`}
          >
            <span
              {...(key === "hero" ? {} : handle.attributes)}
              aria-label={key === "hero" ? undefined : `Drag ${STUDIO_PAGE_SECTIONS[key]}`}
              className={key === "hero" ? "w-4 opacity-30" : "w-4 cursor-grab"}
            >
              ⋮⋮
            </span>
            <span className="flex-1">
              <span className="block text-[13px]">{STUDIO_PAGE_SECTIONS[key]}</span>
              <span className="block text-[11px] text-nobra-fg-muted">
                {STUDIO_PAGE_SECTION_DESCRIPTIONS[key]}
              </span>
            </span>
            <PageSectionSwitch
              label={STUDIO_PAGE_SECTIONS[key]}
              checked={byKey.get(key)?.visible ?? false}
              onChange={() => props.onToggleSection(key)}
            />
          </div>
        )}
      />
      <div className="mt-3 flex flex-col gap-2 border-t border-nobra-border pt-3">
        {props.options.map((option) => (
          <div key={option.label} className="flex items-center gap-3 px-2">
            <span className="flex-1">
              <span className="block text-[13px]">{option.label}</span>
              <span className="block text-[11px] text-nobra-fg-muted">{option.description}</span>
            </span>
            <PageSectionSwitch
              label={option.label}
              checked={option.checked}
              onChange={option.onChange}
            />
          </div>
        ))}
      </div>
    </div>
  );
}
