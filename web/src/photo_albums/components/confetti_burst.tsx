// A short burst of confetti from a point, drawn on a canvas over the whole window.
import { useEffect, useRef } from "react";

const PIECES = 36;
const FADE_MS = 900;
const GRAVITY = 0.18;
const ACCENTS = ["#f5c542", "#f472b6", "#60a5fa"];

interface Piece {
  x: number;
  y: number;
  vx: number;
  vy: number;
  angle: number;
  spin: number;
  size: number;
  colour: string;
}

export interface ConfettiBurstProps {
  originX: number;
  originY: number;
  onDone: () => void;
}

export function ConfettiBurst({ originX, originY, onDone }: ConfettiBurstProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const done = useRef(onDone);
  done.current = onDone;

  useEffect(() => {
    const canvas = canvasRef.current;
    const context = canvas?.getContext("2d");
    if (!canvas || !context) {
      done.current();
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    canvas.width = window.innerWidth * ratio;
    canvas.height = window.innerHeight * ratio;
    context.scale(ratio, ratio);
    const primary =
      getComputedStyle(document.documentElement).getPropertyValue("--color-nobra-primary").trim() ||
      "#6d5dfc";
    const colours = [primary, ...ACCENTS];
    const pieces: Piece[] = Array.from({ length: PIECES }, () => {
      const direction = Math.random() * Math.PI * 2;
      const speed = 2.5 + Math.random() * 4;
      return {
        x: originX,
        y: originY,
        vx: Math.cos(direction) * speed,
        vy: Math.sin(direction) * speed - 2.5,
        angle: Math.random() * 360,
        spin: (Math.random() * 2 - 1) * 10,
        size: 5 + Math.random() * 4,
        colour: colours[Math.floor(Math.random() * colours.length)],
      };
    });
    const started = performance.now();
    let frame = 0;
    const draw = (now: number) => {
      const elapsed = now - started;
      context.clearRect(0, 0, window.innerWidth, window.innerHeight);
      if (elapsed >= FADE_MS) {
        done.current();
        return;
      }
      context.globalAlpha = 1 - elapsed / FADE_MS;
      for (const p of pieces) {
        p.x += p.vx;
        p.y += p.vy;
        p.vy += GRAVITY;
        p.angle += p.spin;
        context.save();
        context.translate(p.x, p.y);
        context.rotate((p.angle * Math.PI) / 180);
        context.fillStyle = p.colour;
        context.fillRect(-p.size / 2, -(p.size * 0.6) / 2, p.size, p.size * 0.6);
        context.restore();
      }
      frame = requestAnimationFrame(draw);
    };
    frame = requestAnimationFrame(draw);
    return () => cancelAnimationFrame(frame);
  }, [originX, originY]);

  return (
    <canvas
      ref={canvasRef}
      aria-hidden="true"
      className="pointer-events-none fixed inset-0 z-[1000] h-full w-full"
    />
  );
}
