// The studio settings layer over the area (stacking level 40): the settings menu and the pages
// that open from it over the area. The payments and team pages arrive with their own screens;
// until then their slots name the page and open and close as the frame expects.
import type { ReactNode } from "react";
import { NotificationPreferences } from "../../notifications";
import { GalleryStudioDefaultsPanel, StudioSettingsMenu } from "../../settings";
import { ChevronLeftIcon, CloseIcon, IconButton } from "../../ui";
import type { SettingsOverlay } from "./frame_state";

/** Built with the scheduling screens switched off: the Scheduling card is not offered. */
export const SCHEDULING_ENABLED = false;

const PENDING_TITLES: Record<"payouts" | "team", string> = {
  payouts: "Payments & payouts",
  team: "Team",
};

function Layer({ testId, children }: { testId: string; children: ReactNode }) {
  return (
    <div data-testid={testId} className="absolute inset-0 z-40 flex flex-col bg-nobra-bg">
      {children}
    </div>
  );
}

function PendingPage({
  page,
  fromMenu,
  onBack,
  onClose,
}: {
  page: "payouts" | "team";
  fromMenu: boolean;
  onBack: () => void;
  onClose: () => void;
}) {
  const title = PENDING_TITLES[page];
  return (
    <section aria-label={title} className="flex h-full flex-col overflow-y-auto">
      <header className="flex items-center gap-3 px-8 pt-6 pb-4">
        {fromMenu ? (
          <IconButton aria-label="Back to studio settings" onClick={onBack}>
            <ChevronLeftIcon className="h-4 w-4" />
          </IconButton>
        ) : (
          <IconButton aria-label="Close" onClick={onClose}>
            <CloseIcon className="h-4 w-4" />
          </IconButton>
        )}
        <h1 className="text-[20px] font-semibold">{title}</h1>
      </header>
      <p className="px-8 text-[13px] text-nobra-gray-400">{title} settings open here.</p>
    </section>
  );
}

export interface StudioSettingsHostProps {
  menuOpen: boolean;
  overlay: SettingsOverlay | null;
  fromMenu: boolean;
  showPayouts: boolean;
  onCloseMenu: () => void;
  onNavigate: (section: string) => void;
  onCloseOverlay: () => void;
  onBackToMenu: () => void;
}

export function StudioSettingsHost({
  menuOpen,
  overlay,
  fromMenu,
  showPayouts,
  onCloseMenu,
  onNavigate,
  onCloseOverlay,
  onBackToMenu,
}: StudioSettingsHostProps) {
  const back = fromMenu ? onBackToMenu : undefined;
  if (overlay) {
    return (
      <Layer testId={`settings-overlay-${overlay}`}>
        {overlay === "notifications" ? (
          <NotificationPreferences onBack={back ?? onCloseOverlay} />
        ) : overlay === "gallery" ? (
          <GalleryStudioDefaultsPanel onClose={onCloseOverlay} onBack={back} />
        ) : (
          <PendingPage
            page={overlay}
            fromMenu={fromMenu}
            onBack={onBackToMenu}
            onClose={onCloseOverlay}
          />
        )}
      </Layer>
    );
  }
  if (!menuOpen) return null;
  return (
    <Layer testId="studio-settings-menu">
      <StudioSettingsMenu
        showPayouts={showPayouts}
        showScheduling={SCHEDULING_ENABLED}
        showPortfolio
        showTeam
        onClose={onCloseMenu}
        onNavigate={onNavigate}
      />
    </Layer>
  );
}
