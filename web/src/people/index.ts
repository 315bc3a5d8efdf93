// Clients, leads and money. Other areas import from here only.
export { PeopleScreen } from "./screen/people_screen";
export { PaymentSettingsScreen } from "./payments/payment_settings_screen";
