// The set-up's line drawings: one per step, the channel glyphs and the done mark.
import type { ReactNode } from "react";
import {
  CheckIcon,
  InstagramIcon,
  joinClassNames,
  LinkIcon,
  MailIcon,
  WhatsAppIcon,
} from "../../ui";
import type { WizardStep } from "../lib/wizard_steps";

function Drawing({ children }: { children: ReactNode }) {
  return (
    <svg
      viewBox="0 0 64 64"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className="h-16 w-16 text-nobra-primary"
    >
      {children}
    </svg>
  );
}

const STEP_DRAWINGS: Record<WizardStep, ReactNode> = {
  // A studio front with its awning and door.
  1: (
    <>
      <path d="M10 26h44v28H10z" />
      <path d="M6 26l6-12h40l6 12" />
      <path d="M27 54V40h10v14M15 34h8v8h-8zM41 34h8v8h-8z" />
    </>
  ),
  // A price tag card.
  2: (
    <>
      <path d="M32 8h20v20L30 50 10 30z" />
      <circle cx="44" cy="16" r="3" />
      <path d="M24 30l8 8" />
    </>
  ),
  // A calendar, for the step the flow does not visit.
  3: (
    <>
      <path d="M10 16h44v38H10zM10 26h44M22 10v10M42 10v10" />
    </>
  ),
  // A funnel.
  4: (
    <>
      <path d="M8 12h48L38 34v16l-12 6V34z" />
    </>
  ),
  // A check mark in a circle.
  5: (
    <>
      <circle cx="32" cy="32" r="22" />
      <path d="M22 32l7 7 13-14" />
    </>
  ),
};

export function StepIllustration({ step }: { step: WizardStep }) {
  return <Drawing>{STEP_DRAWINGS[step]}</Drawing>;
}

export const InstagramGlyph = InstagramIcon;
export const WhatsAppGlyph = WhatsAppIcon;
export const EmailGlyph = MailIcon;
export const WebsiteGlyph = LinkIcon;

export const LEAD_CHANNELS = [
  { label: "Instagram", Glyph: InstagramGlyph },
  { label: "WhatsApp", Glyph: WhatsAppGlyph },
  { label: "Email", Glyph: EmailGlyph },
  { label: "Website", Glyph: WebsiteGlyph },
] as const;

/** The round check mark of a finished item. */
export function StepCheck({ done }: { done: boolean }) {
  return (
    <span
      aria-label={done ? "Done" : "Not done"}
      className={joinClassNames(
        "flex h-5 w-5 shrink-0 items-center justify-center rounded-full",
        done ? "bg-nobra-primary text-white" : "ring-1 ring-nobra-border",
      )}
    >
      {done && <CheckIcon className="h-3 w-3" />}
    </span>
  );
}
