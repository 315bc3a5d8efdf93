import { buildQuery } from "./query";
import { getJson } from "./json";
import type { MoneyDashboard } from "./records";

export function getMoneyDashboard(from?: string, to?: string): Promise<MoneyDashboard> {
  return getJson<MoneyDashboard>(`/money/dashboard${buildQuery({ from, to })}`);
}
