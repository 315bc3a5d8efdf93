// The heading of a create-form section: a tinted glyph square, the title and a hint.
import type { ReactNode } from "react";

export type FormSectionStep = "details" | "packages" | "addOns" | "pricing";

const STEP_TONES: Record<FormSectionStep, string> = {
  details: "bg-nobra-blue-soft text-nobra-blue",
  packages: "bg-nobra-delivered-soft text-nobra-delivered",
  addOns: "bg-nobra-pink-soft text-nobra-pink",
  pricing: "bg-nobra-yellow-soft text-nobra-yellow",
};

const glyph = (paths: ReactNode) => (
  <svg
    viewBox="0 0 24 24"
    fill="none"
    stroke="currentColor"
    strokeWidth={2}
    strokeLinecap="round"
    strokeLinejoin="round"
    aria-hidden="true"
    className="h-3.5 w-3.5"
  >
    {paths}
  </svg>
);

const STEP_GLYPHS: Record<FormSectionStep, ReactNode> = {
  details: glyph(
    <>
      <rect x="3" y="5" width="18" height="16" rx="2" />
      <path d="M16 3v4M8 3v4M3 11h18" />
    </>,
  ),
  packages: glyph(
    <>
      <path d="M21 8l-9-5-9 5 9 5 9-5z" />
      <path d="M3 8v8l9 5 9-5V8M12 13v8" />
    </>,
  ),
  addOns: glyph(<path d="M12 3l1.9 5.1L19 10l-5.1 1.9L12 17l-1.9-5.1L5 10l5.1-1.9L12 3z" />),
  pricing: glyph(
    <>
      <path d="M20.6 13.4l-7.2 7.2a2 2 0 01-2.8 0L3 13V3h10l7.6 7.6a2 2 0 010 2.8z" />
      <circle cx="7.5" cy="7.5" r="1.5" />
    </>,
  ),
};

export interface FormSectionHeaderProps {
  step: FormSectionStep;
  title: string;
  hint?: string;
}

export function FormSectionHeader({ step, title, hint }: FormSectionHeaderProps) {
  return (
    <div className="flex items-center gap-2.5">
      <span
        className={`flex h-7 w-7 shrink-0 items-center justify-center rounded-[8px] ${STEP_TONES[step]}`}
      >
        {STEP_GLYPHS[step]}
      </span>
      <div className="min-w-0">
        <h3 className="text-[13px] font-semibold text-nobra-fg">{title}</h3>
        {hint && <p className="text-[11px] text-nobra-gray-500">{hint}</p>}
      </div>
    </div>
  );
}
