// The first-run set-up. Other areas import from here only.
export { SetupWizard } from "./components/setup_wizard";
export { StepCheck } from "./components/wizard_art";
export { isOnboardingForced, FORCE_ONBOARDING_KEY } from "./lib/force_flag";
export {
  BookingChecklistIllustration,
  ClientChecklistIllustration,
  GalleryChecklistIllustration,
  PaymentsChecklistIllustration,
  RateCardChecklistIllustration,
} from "./components/checklist_art";
