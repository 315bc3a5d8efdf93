// The rate card: packages, spaces, extras, pricing rules, tax, import and share links.
export { ServicesScreen, type ServicesScreenProps } from "./components/services_screen";
export {
  RateCardImportDialog,
  type RateCardImportDialogProps,
} from "./components/rate_card_import_dialog";
export { describePricingRule, PRICING_RULE_TYPE_LABELS, type SavedCounts } from "./lib";
