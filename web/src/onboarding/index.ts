// The first-run set-up. Other areas import from here only.
export {
  SetupWizard,
  type SetupWizardProps,
  type RateCardImportSlotProps,
} from "./components/setup_wizard";
export { ConfettiBurst, type ConfettiBurstProps } from "./components/confetti_burst";
export { StepCheck } from "./components/wizard_art";
export { isOnboardingForced, FORCE_ONBOARDING_KEY } from "./lib/force_flag";
export {
  BookingChecklistIllustration,
  ClientChecklistIllustration,
  GalleryChecklistIllustration,
  PaymentsChecklistIllustration,
  RateCardChecklistIllustration,
} from "./components/checklist_art";
