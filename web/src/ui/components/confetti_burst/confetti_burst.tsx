// A short burst of confetti over the whole window, thrown from one point; it never takes a click.
import { useEffect, useRef } from "react";
import {
  canvasPixels,
  confettiOpacity,
  CONFETTI_FADE_MS,
  stepConfetti,
  throwConfetti,
} from "../../lib/confetti";

export interface ConfettiBurstProps {
  /** Window coordinates in CSS pixels. */
  originX: number;
  originY: number;
  onDone: () => void;
}

const THEME_COLOURS = [
  ["--color-nobra-primary", "#0c5f47"],
  ["--color-nobra-yellow", "#f59e0b"],
  ["--color-nobra-pink", "#e94560"],
  ["--color-nobra-blue", "#6366f1"],
] as const;

function themeColours(): string[] {
  const style = getComputedStyle(document.documentElement);
  return THEME_COLOURS.map(([name, fallback]) => style.getPropertyValue(name).trim() || fallback);
}

export function ConfettiBurst({ originX, originY, onDone }: ConfettiBurstProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const done = useRef(onDone);
  done.current = onDone;

  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return;
    const size = canvasPixels(window.innerWidth, window.innerHeight, window.devicePixelRatio);
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext("2d");
    if (!context) {
      done.current();
      return;
    }
    // Drawn in CSS pixels on a device-pixel canvas.
    context.setTransform(size.ratio, 0, 0, size.ratio, 0, 0);
    const pieces = throwConfetti(originX, originY, themeColours());
    let frame = 0;
    let started: number | null = null;
    const draw = (now: number) => {
      started ??= now;
      const elapsed = now - started;
      context.clearRect(0, 0, window.innerWidth, window.innerHeight);
      if (elapsed >= CONFETTI_FADE_MS) {
        done.current();
        return;
      }
      context.globalAlpha = confettiOpacity(elapsed);
      for (const piece of pieces) {
        context.save();
        context.translate(piece.x, piece.y);
        context.rotate((piece.angle * Math.PI) / 180);
        context.fillStyle = piece.colour;
        context.fillRect(-piece.width / 2, -piece.height / 2, piece.width, piece.height);
        context.restore();
      }
      stepConfetti(pieces);
      frame = requestAnimationFrame(draw);
    };
    frame = requestAnimationFrame(draw);
    return () => cancelAnimationFrame(frame);
  }, [originX, originY]);

  return (
    <canvas
      ref={canvasRef}
      aria-hidden="true"
      data-testid="confetti-burst"
      className="pointer-events-none fixed inset-0 z-50 h-full w-full"
    />
  );
}
