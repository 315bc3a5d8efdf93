// The studio settings index: one card per settings page, and the version card below.
import type { ComponentType } from "react";
import { ChevronLeftIcon, ChevronRightIcon } from "../../ui";
import { AppUpdateCard } from "./app_update_card";
import {
  BellDrawing,
  CalendarDrawing,
  PictureDrawing,
  StudioDrawing,
  TagDrawing,
  TeamDrawing,
  WalletDrawing,
} from "./illustrations";

export type SettingsPageKey =
  "payouts" | "ratecard" | "scheduling" | "team" | "notifications" | "gallery" | "portfolio";

export interface StudioSettingsMenuProps {
  showPayouts?: boolean;
  showScheduling?: boolean;
  showPortfolio?: boolean;
  showTeam?: boolean;
  onClose: () => void;
  onNavigate: (key: SettingsPageKey) => void;
}

interface SettingsEntry {
  key: SettingsPageKey;
  title: string;
  description: string;
  Drawing: ComponentType<{ className?: string }>;
  tint: string;
}

const ENTRIES: readonly SettingsEntry[] = [
  {
    key: "payouts",
    title: "Payments & payouts",
    description: "Currency settings and how you get paid",
    Drawing: WalletDrawing,
    tint: "bg-nobra-green-soft text-nobra-green",
  },
  {
    key: "ratecard",
    title: "Rate card & tax",
    description: "Packages, add-ons, and tax on invoices",
    Drawing: TagDrawing,
    tint: "bg-nobra-yellow-soft text-nobra-yellow",
  },
  {
    key: "scheduling",
    title: "Scheduling",
    description: "Let clients book sessions directly from your calendar",
    Drawing: CalendarDrawing,
    tint: "bg-nobra-blue-soft text-nobra-blue",
  },
  {
    key: "team",
    title: "Team",
    description: "Studios you belong to and people on your studio team",
    Drawing: TeamDrawing,
    tint: "bg-nobra-delivered-soft text-nobra-delivered",
  },
  {
    key: "notifications",
    title: "Notifications",
    description: "Desktop, phone and email — choose what reaches you where",
    Drawing: BellDrawing,
    tint: "bg-nobra-red-soft text-nobra-red",
  },
  {
    key: "gallery",
    title: "Gallery defaults",
    description: "Selection disclaimer and studio-wide gallery settings",
    Drawing: PictureDrawing,
    tint: "bg-nobra-pink-soft text-nobra-pink",
  },
  {
    key: "portfolio",
    title: "Studio profile",
    description: "Public studio page, photos, and bio",
    Drawing: StudioDrawing,
    tint: "bg-nobra-primary-soft text-nobra-primary",
  },
];

export function StudioSettingsMenu({
  showPayouts = true,
  showScheduling = true,
  showPortfolio = true,
  showTeam = true,
  onClose,
  onNavigate,
}: StudioSettingsMenuProps) {
  const shown: Record<SettingsPageKey, boolean> = {
    payouts: showPayouts,
    ratecard: true,
    scheduling: showScheduling,
    team: showTeam,
    notifications: true,
    gallery: true,
    portfolio: showPortfolio,
  };
  return (
    <div className="h-full overflow-y-auto bg-nobra-bg" data-testid="studio-settings">
      <div className="mx-auto flex w-full max-w-[720px] flex-col gap-6 px-8 py-8">
        <header className="flex items-start gap-3">
          <button
            type="button"
            aria-label="Close studio settings"
            onClick={onClose}
            className="mt-0.5 flex h-8 w-8 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-surface-3 hover:text-nobra-fg"
          >
            <ChevronLeftIcon className="h-4 w-4" />
          </button>
          <div>
            <h1 className="text-[22px] font-semibold text-nobra-fg">Studio settings</h1>
            <p className="mt-0.5 text-[13px] text-nobra-gray-400">
              Payments, pricing, galleries, and your public portfolio
            </p>
          </div>
        </header>
        <div className="flex flex-col gap-2">
          {ENTRIES.filter((entry) => shown[entry.key]).map((entry) => (
            <SettingsCard key={entry.key} entry={entry} onChoose={() => onNavigate(entry.key)} />
          ))}
        </div>
        <AppUpdateCard />
      </div>
    </div>
  );
}

function SettingsCard({ entry, onChoose }: { entry: SettingsEntry; onChoose: () => void }) {
  const { Drawing } = entry;
  return (
    <button
      type="button"
      onClick={onChoose}
      className="flex w-full items-center gap-4 rounded-card border border-nobra-border bg-nobra-card px-4 py-3.5 text-left transition-colors hover:bg-nobra-card-hover"
    >
      <span
        className={`flex h-11 w-11 shrink-0 items-center justify-center rounded-[12px] ${entry.tint}`}
      >
        <Drawing />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block text-[14px] font-semibold text-nobra-fg">{entry.title}</span>
        <span className="block text-[12px] text-nobra-gray-400">{entry.description}</span>
      </span>
      <ChevronRightIcon className="h-4 w-4 text-nobra-gray-500" />
    </button>
  );
}
