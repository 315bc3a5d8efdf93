// Money: the dashboard, periods and hidden figures, expenses, money set aside and reports.
// Other areas import from here only.
export { MoneyScreen } from "./components/money_screen";
export { PeriodPicker } from "./components/period_picker";
export { HideFiguresButton } from "./components/hide_figures_button";
export { useMoneyFiguresHidden } from "./hooks/use_money_figures_hidden";
export { HIDDEN_AMOUNT } from "./lib/figures_hidden";
export { moneyPeriod, type PeriodSelection } from "./lib/periods";
export { normalizeMoneyDashboard, type MoneyDashboard } from "./lib/dashboard";
