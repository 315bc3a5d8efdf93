// A labelled slider. A drag is one change to the album: either the album follows the pointer
// and the drag becomes one undo step (`live`), or the value is kept here and committed when the
// drag ends. Keys commit each step. A drag ends on pointer up or cancel, lost capture, the
// window losing focus, and unmount.
import { useEffect, useRef, useState } from "react";

export interface LiveSliderChange {
  begin: () => void;
  change: (value: number) => void;
  end: () => void;
}

export interface InspectorSliderProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  format: (value: number) => string;
  onCommit: (value: number) => void;
  live?: LiveSliderChange;
  disabled?: boolean;
  testId?: string;
}

interface Drag {
  began: boolean;
  draft: number | null;
}

export function InspectorSlider(props: InspectorSliderProps) {
  const { label, value, min, max, step, format, disabled, testId } = props;
  const [draft, setDraft] = useState<number | null>(null);
  const drag = useRef<Drag | null>(null);
  const latest = useRef(props);
  latest.current = props;

  const endDrag = useRef(() => {
    const running = drag.current;
    if (!running) return;
    drag.current = null;
    setDraft(null);
    const { live, onCommit, value: committed } = latest.current;
    if (live) {
      if (running.began) live.end();
    } else if (running.draft !== null && running.draft !== committed) {
      onCommit(running.draft);
    }
  }).current;

  useEffect(() => {
    window.addEventListener("pointerup", endDrag, true);
    window.addEventListener("pointercancel", endDrag, true);
    window.addEventListener("blur", endDrag);
    return () => {
      window.removeEventListener("pointerup", endDrag, true);
      window.removeEventListener("pointercancel", endDrag, true);
      window.removeEventListener("blur", endDrag);
      endDrag();
    };
  }, [endDrag]);

  const onChange = (next: number) => {
    const running = drag.current;
    if (!running) {
      props.onCommit(next);
      return;
    }
    running.draft = next;
    setDraft(next);
    if (props.live) {
      if (!running.began) props.live.begin();
      running.began = true;
      props.live.change(next);
    }
  };

  const shown = draft ?? value;
  return (
    <label className="block">
      <span className="flex items-center justify-between text-[11px] text-nobra-gray-300">
        <span>{label}</span>
        <span className="tabular-nums text-nobra-gray-400">{format(shown)}</span>
      </span>
      <input
        type="range"
        aria-label={label}
        data-testid={testId}
        min={min}
        max={max}
        step={step}
        value={shown}
        disabled={disabled}
        onPointerDown={() => {
          drag.current = { began: false, draft: null };
        }}
        onLostPointerCapture={endDrag}
        onChange={(event) => onChange(Number(event.target.value))}
        className="nobra-range mt-1 w-full accent-nobra-primary disabled:opacity-40"
      />
    </label>
  );
}
