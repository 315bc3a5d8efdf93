import { useRef, type PointerEvent } from "react";
import { DIAL_CENTER, DIAL_SIZE, dialStep, labelPoint, selectedStep } from "../../lib/clock_dial";

export interface ClockFaceProps {
  mode: "hour" | "minute";
  /** 1 to 12. */
  hour12: number;
  /** 0 to 59. */
  minute: number;
  onChangeHour: (hour12: number) => void;
  onChangeMinute: (minute: number) => void;
}

const HOUR_LABELS = [12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11].map(String);
const MINUTE_LABELS = Array.from({ length: 12 }, (_, i) => String(i * 5).padStart(2, "0"));

/** A dial of twelve positions; it only ever reports whole hours and multiples of 5 minutes. */
export function ClockFace({ mode, hour12, minute, onChangeHour, onChangeMinute }: ClockFaceProps) {
  const pressed = useRef(false);
  const labels = mode === "hour" ? HOUR_LABELS : MINUTE_LABELS;
  const selected = selectedStep(mode, hour12, minute);
  const hand = labelPoint(selected);

  const pick = (event: PointerEvent<SVGSVGElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    const scale = box.width > 0 ? DIAL_SIZE / box.width : 1;
    const step = dialStep((event.clientX - box.left) * scale, (event.clientY - box.top) * scale);
    if (mode === "hour") onChangeHour(step === 0 ? 12 : step);
    else onChangeMinute(step * 5);
  };
  const release = () => {
    pressed.current = false;
  };

  return (
    <svg
      width={DIAL_SIZE}
      height={DIAL_SIZE}
      viewBox={`0 0 ${DIAL_SIZE} ${DIAL_SIZE}`}
      role="img"
      aria-label={mode === "hour" ? "Hour dial" : "Minute dial"}
      className="touch-none select-none"
      onPointerDown={(event) => {
        pressed.current = true;
        event.currentTarget.setPointerCapture?.(event.pointerId);
        pick(event);
      }}
      onPointerMove={(event) => {
        if (pressed.current) pick(event);
      }}
      onPointerUp={release}
      onPointerCancel={release}
    >
      <circle cx={DIAL_CENTER} cy={DIAL_CENTER} r={DIAL_CENTER} className="fill-nobra-overlay" />
      <line
        x1={DIAL_CENTER}
        y1={DIAL_CENTER}
        x2={hand.x}
        y2={hand.y}
        strokeWidth={2}
        className="stroke-nobra-primary"
      />
      <circle cx={DIAL_CENTER} cy={DIAL_CENTER} r={3} className="fill-nobra-primary" />
      <circle cx={hand.x} cy={hand.y} r={16} className="fill-nobra-primary" />
      {labels.map((text, i) => {
        const { x, y } = labelPoint(i);
        return (
          <text
            key={text}
            x={x}
            y={y}
            textAnchor="middle"
            dominantBaseline="central"
            fontSize={13}
            className={i === selected ? "fill-white font-semibold" : "fill-nobra-fg"}
          >
            {text}
          </text>
        );
      })}
    </svg>
  );
}
