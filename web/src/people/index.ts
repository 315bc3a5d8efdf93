// Clients, leads and money. Other areas import from here only.
export {
  CURRENT_PAYOUT_BANK_VALUE,
  defaultManualMethod,
  hasBankDetails,
  hasManualPaymentDetails,
  hasMobileMoneyDetails,
  hasPayoutDetails,
  isFormChanged,
  mobileMoneyTypeOf,
  needsPayoutDetails,
  paymentSettingsForm,
  paymentSettingsPatch,
  paymentStatusSummary,
  payoutBankChoices,
  payoutMethodOf,
  payoutRegionOf,
  selectedPayoutBankCode,
  usesPaymentInstructions,
  type PaymentSettingsForm,
  type PaymentStatusSummary,
  type SelectOption,
  type StatusTint,
} from "./lib/payment_settings_form";
export {
  PeopleScreen,
  type PeopleScreenProps,
  type PendingClientOpen,
} from "./screen/people_screen";
export { ClientDetail, type ClientDetailProps } from "./components/client_detail";
export { ClientRow, type ClientRowProps } from "./components/client_row";
export { EditClientDialog, type EditClientDialogProps } from "./components/edit_client_dialog";
export { LeadDetail, type LeadDetailProps } from "./components/lead_detail";
export { LeadRow, type LeadRowProps } from "./components/lead_row";
export {
  NewLeadDialog,
  type LeadStudio,
  type NewLeadDialogProps,
} from "./components/new_lead_dialog";
export * from "./lib/clients";
export * from "./lib/leads";
export {
  openExternalUrl,
  PaymentSettingsScreen,
  type PaymentSettingsScreenProps,
} from "./payments/payment_settings_screen";
export { regionCurrencyOptions } from "./lib/payment_screen";
