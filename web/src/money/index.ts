// Money: the dashboard, periods and hidden figures, expenses, money set aside and reports.
// Other areas import from here only.
export { MoneyScreen, type MoneyScreenProps } from "./components/money_screen";
export { PeriodPicker, type PeriodPickerProps } from "./components/period_picker";
export { HideFiguresButton } from "./components/hide_figures_button";
export {
  MonthlyIncomeChart,
  type MonthlyIncomeChartProps,
} from "./components/monthly_income_chart";
export { useMoneyFiguresHidden, type FiguresHidden } from "./hooks/use_money_figures_hidden";
export { FIGURES_HIDDEN_EVENT, FIGURES_HIDDEN_KEY, HIDDEN_AMOUNT } from "./lib/figures_hidden";
export {
  MONEY_PERIOD_OPTIONS,
  moneyPeriod,
  periodRange,
  toLocalIsoDate,
  type MoneyPeriodPreset,
  type PeriodSelection,
} from "./lib/periods";
export { normalizeMoneyDashboard, type MoneyDashboard } from "./lib/dashboard";
export {
  openBalancesSummary,
  groupReceivablesByClient,
  mergeReceivables,
} from "./lib/open_balances";
export { EXPENSES_CHANGED_EVENT } from "./lib/expenses";
