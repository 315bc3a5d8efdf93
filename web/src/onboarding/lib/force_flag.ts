// A developer switch in local storage that shows the first-run set-up again on an account that
// has finished it, without sending anything.
export const FORCE_ONBOARDING_KEY = "nobra_force_onboarding";

/** On only for the exact value "1"; anything else, or storage that cannot be read, is off. */
export function isOnboardingForced(): boolean {
  try {
    return window.localStorage.getItem(FORCE_ONBOARDING_KEY) === "1";
  } catch {
    return false;
  }
}
