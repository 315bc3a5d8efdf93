// Where the first-run studio set-up shows for a user who has not finished onboarding. The wizard
// itself comes with the studio set-up screens; this slot hands it the user and its completion.
import type { User } from "../../lib";
import { EmptyState, WindowTitleBar } from "../../ui";

export const FORCE_ONBOARDING_KEY = "nobra_force_onboarding";

/** A developer switch in local storage that shows the wizard on every start. */
export function isOnboardingForced(): boolean {
  try {
    return window.localStorage.getItem(FORCE_ONBOARDING_KEY) === "1";
  } catch {
    return false;
  }
}

export interface SetupWizardSlotProps {
  user: User;
  onComplete: () => void | Promise<void>;
}

export function SetupWizardSlot({ user, onComplete }: SetupWizardSlotProps) {
  return (
    <div className="flex h-full flex-col bg-nobra-bg text-nobra-fg" data-testid="setup-wizard">
      <WindowTitleBar />
      <div className="flex min-h-0 flex-1 items-center justify-center">
        <EmptyState
          title={`Welcome${user.name ? `, ${user.name}` : ""}`}
          description="The studio set-up opens here."
          actionLabel="Continue"
          onAction={() => void onComplete()}
        />
      </div>
    </div>
  );
}
