// The studio settings layer over the area: the settings menu, and the pages that open from it
// over the area (stacking level 40). The menu's cards and the pages arrive with the settings
// screens; until then each slot names its page and opens and closes as the frame expects.
import type { ReactNode } from "react";
import { ChevronLeftIcon, ChevronRightIcon, CloseIcon, IconButton } from "../../ui";
import type { SettingsOverlay } from "./frame_state";

interface MenuEntry {
  key: string;
  title: string;
  description: string;
}

const MENU_ENTRIES: readonly MenuEntry[] = [
  {
    key: "payouts",
    title: "Payments & payouts",
    description: "Currency settings and how you get paid",
  },
  {
    key: "ratecard",
    title: "Rate card & tax",
    description: "Packages, add-ons, and tax on invoices",
  },
  {
    key: "scheduling",
    title: "Scheduling",
    description: "Let clients book sessions directly from your calendar",
  },
  {
    key: "team",
    title: "Team",
    description: "Studios you belong to and people on your studio team",
  },
  {
    key: "notifications",
    title: "Notifications",
    description: "Desktop, phone and email — choose what reaches you where",
  },
  {
    key: "gallery",
    title: "Gallery defaults",
    description: "Selection disclaimer and studio-wide gallery settings",
  },
  { key: "portfolio", title: "Studio profile", description: "Public studio page, photos, and bio" },
];

const OVERLAY_TITLES: Record<SettingsOverlay, string> = {
  payouts: "Payments & payouts",
  gallery: "Gallery defaults",
  team: "Team",
  notifications: "Notifications",
};

/** Built with the scheduling screens switched off: the Scheduling card is not offered. */
export const SCHEDULING_ENABLED = false;

function Layer({
  testId,
  label,
  children,
}: {
  testId: string;
  label: string;
  children: ReactNode;
}) {
  return (
    <section
      role="dialog"
      aria-label={label}
      data-testid={testId}
      className="absolute inset-0 z-40 flex flex-col overflow-y-auto bg-nobra-bg animate-pane-enter"
    >
      {children}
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
  if (overlay) {
    const title = OVERLAY_TITLES[overlay];
    return (
      <Layer testId={`settings-overlay-${overlay}`} label={title}>
        <header className="flex items-center gap-3 border-b border-nobra-border px-6 py-4">
          {fromMenu ? (
            <IconButton aria-label="Back to studio settings" onClick={onBackToMenu}>
              <ChevronLeftIcon className="h-4 w-4" />
            </IconButton>
          ) : (
            <IconButton aria-label="Close" onClick={onCloseOverlay}>
              <CloseIcon className="h-4 w-4" />
            </IconButton>
          )}
          <h1 className="text-[17px] font-semibold">{title}</h1>
        </header>
        <p className="px-6 py-8 text-[13px] text-nobra-gray-400">{title} settings open here.</p>
      </Layer>
    );
  }
  if (!menuOpen) return null;
  const entries = MENU_ENTRIES.filter(
    (entry) =>
      (entry.key !== "payouts" || showPayouts) &&
      (entry.key !== "scheduling" || SCHEDULING_ENABLED),
  );
  return (
    <Layer testId="studio-settings-menu" label="Studio settings">
      <div className="mx-auto w-full max-w-[720px] px-6 py-6">
        <header className="flex items-center gap-3">
          <IconButton aria-label="Close studio settings" onClick={onCloseMenu}>
            <ChevronLeftIcon className="h-4 w-4" />
          </IconButton>
          <div>
            <h1 className="text-[20px] font-semibold">Studio settings</h1>
            <p className="text-[12px] text-nobra-gray-400">
              Payments, pricing, galleries, and your public portfolio
            </p>
          </div>
        </header>
        <div className="mt-6 grid grid-cols-1 gap-3 sm:grid-cols-2">
          {entries.map((entry) => (
            <button
              key={entry.key}
              type="button"
              data-testid={`settings-section-${entry.key}`}
              onClick={() => onNavigate(entry.key)}
              className="flex items-center gap-3 rounded-card border border-nobra-border bg-nobra-card px-4 py-3.5 text-left transition-colors hover:bg-nobra-card-hover"
            >
              <span className="min-w-0 flex-1">
                <span className="block text-[14px] font-semibold text-nobra-fg">{entry.title}</span>
                <span className="block text-[12px] text-nobra-gray-400">{entry.description}</span>
              </span>
              <ChevronRightIcon className="text-nobra-gray-500" />
            </button>
          ))}
        </div>
      </div>
    </Layer>
  );
}
