// "Gallery defaults": the studio-wide selection disclaimer and the invoice policy, side by side.
import { useEffect, useId } from "react";
import { PictureDrawing } from "./illustrations";
import { SettingsBackButton } from "./settings_back_button";
import { SelectionDisclaimerSetting, StudioPolicySetting } from "./text_settings";

export interface GalleryStudioDefaultsPanelProps {
  onClose: () => void;
  onBack?: () => void;
}

export function GalleryStudioDefaultsPanel({ onClose, onBack }: GalleryStudioDefaultsPanelProps) {
  const titleId = useId();
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [onClose]);

  return (
    <aside
      aria-labelledby={titleId}
      className="flex h-full flex-col overflow-y-auto bg-nobra-bg"
      data-testid="gallery-defaults"
    >
      <header className="flex items-center gap-3 px-8 pb-4 pt-6">
        <SettingsBackButton onBack={onBack} onClose={onClose} />
        <span className="hidden h-10 w-10 items-center justify-center rounded-[12px] bg-nobra-pink-soft text-nobra-pink sm:flex">
          <PictureDrawing />
        </span>
        <div>
          <h1 id={titleId} className="text-[20px] font-semibold text-nobra-fg">
            Gallery defaults
          </h1>
          <p className="text-[13px] text-nobra-gray-400">Studio-wide selection settings</p>
        </div>
      </header>
      <div className="grid flex-1 grid-cols-1 gap-4 px-8 pb-8 lg:grid-cols-2">
        <SelectionDisclaimerSetting />
        <StudioPolicySetting />
      </div>
    </aside>
  );
}
