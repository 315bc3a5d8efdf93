// The public booking page's availability and its figures.
import { getJson, sendJson } from "./json";
import type { Availability, SchedulingStats } from "./records";

export function getAvailability(): Promise<Availability> {
  return getJson("/scheduling/availability");
}

/** Saves the changed fields only. */
export function updateAvailability(changes: Partial<Availability>): Promise<Availability> {
  return sendJson("PUT", "/scheduling/availability", changes);
}

export function getSchedulingStats(): Promise<SchedulingStats> {
  return getJson("/scheduling/stats");
}
