// Time values: HH:MM on the 24-hour clock.

export interface TimeOfDay {
  hour: number;
  minute: number;
}

export function parseTimeValue(text: string): TimeOfDay | null {
  const match = /^(\d{2}):(\d{2})$/.exec(text);
  return match ? { hour: Number(match[1]), minute: Number(match[2]) } : null;
}

export function formatTimeValue({ hour, minute }: TimeOfDay): string {
  return `${String(hour).padStart(2, "0")}:${String(minute).padStart(2, "0")}`;
}

/** 1 to 12. */
export function toHour12(hour24: number): number {
  return hour24 % 12 === 0 ? 12 : hour24 % 12;
}
