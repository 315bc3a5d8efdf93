import { buildQuery } from "./query";
import { getJson } from "./json";
import type { MoneyDashboard, ServiceRecord } from "./records";

export function getMoneyDashboard(from?: string, to?: string): Promise<MoneyDashboard> {
  return getJson<MoneyDashboard>(`/money/dashboard${buildQuery({ from, to })}`);
}

/** The studio's payment settings as the service sends them (either spelling). */
export function getPaymentSettings(): Promise<ServiceRecord> {
  return getJson<ServiceRecord>("/money/payment-settings");
}
