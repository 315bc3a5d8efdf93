// The rate card: packages, spaces, extras, pricing rules, tax, import and share links.
export { ServicesScreen } from "./components/services_screen";
export { RateCardImportDialog } from "./components/rate_card_import_dialog";
