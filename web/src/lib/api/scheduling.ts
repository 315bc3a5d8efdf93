// The public booking page's availability and its figures.
import { getJson, sendJson } from "./json";
import type { ServiceRecord } from "./records";

export interface WeeklyRule {
  dayOfWeek: number;
  startTime: string;
  endTime: string;
}

export interface DateOverride {
  date: string;
  type: "blocked" | "custom_hours";
  ranges?: { startTime: string; endTime: string }[];
  calendarIds?: string[];
}

export interface Availability extends ServiceRecord {
  schedulingEnabled?: boolean;
  timezone?: string | null;
  durationMinutes?: number;
  weeklyRules?: WeeklyRule[];
  dateOverrides?: DateOverride[];
  selfServeDepositPercent?: number | null;
  minNoticeHours?: number;
  maxAdvanceDays?: number;
  bufferMinutes?: number;
  hasCompletedSchedulingOnboarding?: boolean;
}

export interface SchedulingStats {
  views: number;
  bookings: number;
  conversionRate: number;
}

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
