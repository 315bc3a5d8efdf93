// Which guided tours the user has finished, kept in the store so a tour opens by itself once.
import { log, storeGet, storeSet } from "../../lib";

export const GUIDED_TOURS_KEY = "guided_tours_completed";

export async function loadCompletedTours(): Promise<string[]> {
  try {
    const stored = await storeGet<unknown>(GUIDED_TOURS_KEY);
    return Array.isArray(stored) ? stored.filter((id): id is string => typeof id === "string") : [];
  } catch {
    return [];
  }
}

export async function isTourCompleted(id: string): Promise<boolean> {
  return (await loadCompletedTours()).includes(id);
}

export async function markTourCompleted(id: string): Promise<void> {
  try {
    const done = await loadCompletedTours();
    if (!done.includes(id)) await storeSet(GUIDED_TOURS_KEY, [...done, id]);
  } catch (error) {
    log.warn("tours", "Could not remember the finished tour:", error);
  }
}
