// "About Nobra": the running version and a manual update check.
import { CheckIcon, Spinner, useAppUpdater, type AppUpdaterValue } from "../../ui";

interface CheckButton {
  label: string;
  icon: "spinner" | "check" | null;
  enabled: boolean;
}

/** The button follows the updater; the first matching row wins. */
export function updateCheckButton(
  updater: Pick<AppUpdaterValue, "status" | "version" | "error" | "justConfirmedLatest">,
): CheckButton {
  const { status } = updater;
  if (status === "checking") return { label: "Checking…", icon: "spinner", enabled: false };
  if (status === "available" || status === "downloading" || status === "ready") {
    return { label: `Update ${updater.version ?? ""} found`, icon: "check", enabled: false };
  }
  if (updater.justConfirmedLatest)
    return { label: "You're up to date", icon: "check", enabled: true };
  if (updater.error) return { label: "Couldn't check — try again", icon: null, enabled: true };
  return { label: "Check for updates", icon: null, enabled: true };
}

export function AppUpdateCard() {
  const updater = useAppUpdater();
  const button = updateCheckButton(updater);
  return (
    <section className="flex items-center gap-4 rounded-card border border-nobra-border bg-nobra-card px-5 py-4">
      <div className="min-w-0 flex-1">
        <p className="text-[14px] font-semibold text-nobra-fg">About Nobra</p>
        <p className="text-[12px] text-nobra-gray-400" data-testid="app-version">
          Version {updater.currentVersion ?? "—"}
        </p>
      </div>
      <button
        type="button"
        disabled={!button.enabled}
        onClick={() => void updater.checkNow()}
        className="flex items-center gap-1.5 rounded-button border border-nobra-border px-4 py-1.5 text-[12px] font-medium text-nobra-fg hover:bg-nobra-surface-3 disabled:cursor-default disabled:opacity-70 disabled:hover:bg-transparent"
      >
        {button.icon === "spinner" ? <Spinner className="h-3 w-3" /> : null}
        {button.icon === "check" ? <CheckIcon className="text-nobra-green" /> : null}
        {button.label}
      </button>
    </section>
  );
}
