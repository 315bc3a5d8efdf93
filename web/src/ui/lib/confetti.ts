// The confetti's pieces and their motion, frame by frame; the component only draws them.
export const CONFETTI_PIECES = 36;
export const CONFETTI_FADE_MS = 900;
const GRAVITY = 0.18;
const UPWARD_PUSH = 2.5;

export interface ConfettiPiece {
  x: number;
  y: number;
  vx: number;
  vy: number;
  width: number;
  height: number;
  angle: number;
  spin: number;
  colour: string;
}

/** Pieces thrown from the origin in every direction, each with its size, speed and spin. */
export function throwConfetti(
  originX: number,
  originY: number,
  colours: readonly string[],
  random: () => number = Math.random,
): ConfettiPiece[] {
  return Array.from({ length: CONFETTI_PIECES }, (_, i) => {
    const direction = random() * Math.PI * 2;
    const speed = 2.5 + random() * 4;
    const width = 5 + random() * 4;
    return {
      x: originX,
      y: originY,
      vx: Math.cos(direction) * speed,
      vy: Math.sin(direction) * speed - UPWARD_PUSH,
      width,
      height: width * 0.6,
      angle: random() * 360,
      spin: (random() * 2 - 1) * 10,
      colour: colours[i % colours.length],
    };
  });
}

/** One frame on: each piece moves, falls a little faster and turns. */
export function stepConfetti(pieces: ConfettiPiece[]): void {
  for (const piece of pieces) {
    piece.x += piece.vx;
    piece.y += piece.vy;
    piece.vy += GRAVITY;
    piece.angle += piece.spin;
  }
}

/** Fully drawn at the start, gone after the fade. */
export function confettiOpacity(elapsedMs: number): number {
  return Math.max(0, 1 - elapsedMs / CONFETTI_FADE_MS);
}

/**
 * The canvas's backing size for a window: device pixels, so the pieces stay sharp on a
 * high-density screen, while its CSS size stays the window's.
 */
export function canvasPixels(cssWidth: number, cssHeight: number, pixelRatio: number) {
  const ratio = Number.isFinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1;
  return {
    width: Math.round(cssWidth * ratio),
    height: Math.round(cssHeight * ratio),
    ratio,
  };
}
