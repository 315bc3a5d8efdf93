// The export dialog: page layout and file format, then the export.
import { useState } from "react";
import { ActionDialog, OptionCard, SectionLabel } from "../../../ui";
import type { ExportFormat, ExportLayout } from "../../print";

export interface PrintShopExportDialogProps {
  open: boolean;
  running: boolean;
  onClose: () => void;
  onExport: (layout: ExportLayout, format: ExportFormat) => void;
}

const LAYOUTS: { value: ExportLayout; title: string; description: string }[] = [
  {
    value: "print-sides",
    title: "Single page sides",
    description: "One file per sheet front/back — standard print-shop handoff",
  },
  {
    value: "spreads",
    title: "Facing spreads",
    description: "Two pages side by side, like the flipbook and editor",
  },
];

const FORMATS: { value: ExportFormat; title: string; description: string }[] = [
  { value: "jpeg", title: "JPEG", description: "Separate image files — easy for most print shops" },
  { value: "pdf", title: "PDF", description: "Single multi-page document at 300 DPI" },
];

export function PrintShopExportDialog({
  open,
  running,
  onClose,
  onExport,
}: PrintShopExportDialogProps) {
  const [layout, setLayout] = useState<ExportLayout>("print-sides");
  const [format, setFormat] = useState<ExportFormat>("jpeg");
  const close = () => {
    if (running) return;
    setLayout("print-sides");
    setFormat("jpeg");
    onClose();
  };
  return (
    <ActionDialog
      open={open}
      title="Print shop ready"
      description="Export at 300 DPI with crops, backgrounds, and filters baked in."
      onClose={close}
      primaryLabel={running ? "Exporting…" : "Export"}
      primaryLoading={running}
      onPrimary={() => onExport(layout, format)}
      maxWidthPx={400}
    >
      <div className="flex flex-col gap-4">
        <div role="radiogroup" aria-label="Page layout" className="flex flex-col gap-2">
          <SectionLabel>Page layout</SectionLabel>
          {LAYOUTS.map((option) => (
            <OptionCard
              key={option.value}
              title={option.title}
              description={option.description}
              selected={layout === option.value}
              disabled={running}
              onSelect={() => setLayout(option.value)}
            />
          ))}
        </div>
        <div role="radiogroup" aria-label="File format" className="flex flex-col gap-2">
          <SectionLabel>File format</SectionLabel>
          {FORMATS.map((option) => (
            <OptionCard
              key={option.value}
              title={option.title}
              description={option.description}
              selected={format === option.value}
              disabled={running}
              onSelect={() => setFormat(option.value)}
            />
          ))}
        </div>
      </div>
    </ActionDialog>
  );
}
