// The studio settings layer over the area (stacking level 40): the settings menu and the pages
// that open from it over the area.
import type { ReactNode } from "react";
import { NotificationPreferences } from "../../notifications";
import { PaymentSettingsScreen } from "../../people";
import { TeamSettings } from "../../team";
import { GalleryStudioDefaultsPanel, StudioSettingsMenu } from "../../settings";
import { setCurrentCurrency, useCurrency } from "../../ui";
import { config } from "../../lib";
import type { SettingsOverlay } from "./frame_state";

/** Release builds leave the scheduling screens out: the Scheduling card is not offered. */
export const SCHEDULING_ENABLED = config.schedulingEnabled;

function Layer({ testId, children }: { testId: string; children: ReactNode }) {
  return (
    <div data-testid={testId} className="absolute inset-0 z-40 flex flex-col bg-nobra-bg">
      {children}
    </div>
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
  /** The user's memberships changed (a studio was left). */
  onUserChanged: () => void;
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
  onUserChanged,
}: StudioSettingsHostProps) {
  const back = fromMenu ? onBackToMenu : undefined;
  const currency = useCurrency();
  if (overlay) {
    return (
      <Layer testId={`settings-overlay-${overlay}`}>
        {overlay === "notifications" ? (
          <NotificationPreferences onBack={back ?? onCloseOverlay} />
        ) : overlay === "gallery" ? (
          <GalleryStudioDefaultsPanel onClose={onCloseOverlay} onBack={back} />
        ) : overlay === "payouts" ? (
          <PaymentSettingsScreen
            onClose={onCloseOverlay}
            onBack={back}
            onSaved={(saved) => {
              // The studio's money shows in the currency it has just chosen.
              if (!saved.currencyCode) return;
              setCurrentCurrency(saved.currencyCode);
              void currency.refresh();
            }}
          />
        ) : (
          <TeamSettings onBack={back ?? onCloseOverlay} onMembershipsChanged={onUserChanged} />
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
