// Geometry of the clock-face dial: 220 × 220 units, twelve labels on a circle of radius 76.

export const DIAL_SIZE = 220;
export const DIAL_CENTER = 110;
export const LABEL_RADIUS = DIAL_CENTER - 34;

/** Where label i (0 at 12 o'clock, clockwise in 30° steps) sits. */
export function labelPoint(i: number): { x: number; y: number } {
  const angle = (i * 30 * Math.PI) / 180;
  return {
    x: DIAL_CENTER + LABEL_RADIUS * Math.sin(angle),
    y: DIAL_CENTER - LABEL_RADIUS * Math.cos(angle),
  };
}

/** The 30° step (0 to 11) nearest to a point in dial units, measured clockwise from 12. */
export function dialStep(x: number, y: number): number {
  const degrees = (Math.atan2(x - DIAL_CENTER, DIAL_CENTER - y) * 180) / Math.PI;
  return Math.round(((degrees + 360) % 360) / 30) % 12;
}

/** The label position shown for an hour (1 to 12) or a minute (0 to 59). */
export function selectedStep(mode: "hour" | "minute", hour12: number, minute: number): number {
  return mode === "hour" ? hour12 % 12 : Math.round(minute / 5) % 12;
}
