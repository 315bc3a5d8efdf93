// What each step of the set-up asks or shows, between the progress line and the buttons.
import type { ReactNode } from "react";
import type { Service } from "../../lib";
import { Button, TextField, formatMoney } from "../../ui";
import { packageCountNote, readyHeading, readyPackages } from "../lib/wizard_steps";
import { LEAD_CHANNELS, StepCheck } from "./wizard_art";

function StepHeading({ title, text }: { title: string; text: string }) {
  return (
    <div className="flex flex-col gap-2 text-center">
      <h1 className="text-[24px] font-semibold">{title}</h1>
      <p className="text-[14px] text-nobra-gray-400">{text}</p>
    </div>
  );
}

export function StudioStep(props: {
  studioName: string;
  onStudioName: (value: string) => void;
  location: string;
  onLocation: (value: string) => void;
}) {
  return (
    <>
      <StepHeading
        title="Welcome to Nobra"
        text="Set up your studio in a few minutes. You can change everything later."
      />
      <TextField
        label="Studio name"
        autoFocus
        placeholder="e.g. Ada Bello Photography"
        value={props.studioName}
        onChange={(event) => props.onStudioName(event.target.value)}
      />
      <TextField
        label="City or location"
        placeholder="e.g. Lagos"
        value={props.location}
        onChange={(event) => props.onLocation(event.target.value)}
      />
    </>
  );
}

export function RateCardStep({
  packageCount,
  onImport,
}: {
  packageCount: number;
  /** Absent when no import dialog is at hand. */
  onImport?: () => void;
}) {
  const hasPackages = packageCount > 0;
  return (
    <>
      <StepHeading
        title="Your rate card"
        text="Packages power invoices and your public studio page. Upload your rate card to get started."
      />
      <div className="flex flex-col items-center gap-3 rounded-[14px] bg-nobra-card p-5 ring-1 ring-nobra-border">
        <p className="text-[14px]" data-testid="wizard-package-note">
          {hasPackages ? packageCountNote(packageCount) : "No packages yet"}
        </p>
        {onImport && (
          <Button variant={hasPackages ? "secondary" : "primary"} onClick={onImport}>
            {hasPackages ? "Upload another rate card" : "Upload rate card"}
          </Button>
        )}
      </div>
    </>
  );
}

export function LeadFunnelsStep() {
  return (
    <>
      <StepHeading
        title="Lead funnels"
        text="Route inquiries from Instagram, WhatsApp, email, or your website straight into your leads, so nothing gets lost in a DM."
      />
      <div className="grid grid-cols-4 gap-3">
        {LEAD_CHANNELS.map(({ label, Glyph }) => (
          <div
            key={label}
            className="flex flex-col items-center gap-2 rounded-[14px] bg-nobra-card p-4 ring-1 ring-nobra-border"
          >
            <Glyph className="h-6 w-6 text-nobra-primary" />
            <span className="text-[12px]">{label}</span>
          </div>
        ))}
      </div>
      <p className="text-center text-[12px] text-nobra-gray-400">
        Optional — connect any of these from the Home tab whenever you're ready.
      </p>
    </>
  );
}

function SummaryCard({
  title,
  done,
  children,
}: {
  title: string;
  done: boolean;
  children: ReactNode;
}) {
  return (
    <section
      className="flex flex-col gap-2 rounded-[14px] bg-nobra-card p-4 ring-1 ring-nobra-border"
      data-testid={`ready-card-${title}`}
    >
      <div className="flex items-center justify-between">
        <h2 className="text-[13px] font-semibold">{title}</h2>
        {done && <StepCheck done />}
      </div>
      <div className="flex flex-col gap-1 text-[13px] text-nobra-gray-300">{children}</div>
    </section>
  );
}

export function ReadyStep(props: { studioName: string; location: string; packages: Service[] }) {
  const name = props.studioName.trim();
  const location = props.location.trim();
  const { shown, more } = readyPackages(props.packages);
  return (
    <>
      <StepHeading
        title={readyHeading(name)}
        text="Here's what you set up. Anything skipped is still one click away, whenever you're ready."
      />
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-3">
        <SummaryCard title="Studio" done={name !== ""}>
          <span>{name || "—"}</span>
          <span>{location || "No location set"}</span>
        </SummaryCard>
        <SummaryCard title="Rate card" done={props.packages.length > 0}>
          {shown.length === 0 && <span>Add packages later from Rate card</span>}
          {shown.map((service, i) => (
            <span key={String(service._id ?? i)} className="flex justify-between gap-2">
              <span className="truncate">{service.name}</span>
              <span>{formatMoney(Number(service.basePrice) || 0)}</span>
            </span>
          ))}
          {more && <span>{more}</span>}
        </SummaryCard>
        <SummaryCard title="Lead funnels" done={false}>
          <span className="flex gap-2 text-nobra-primary">
            {LEAD_CHANNELS.map(({ label, Glyph }) => (
              <Glyph key={label} className="h-4 w-4" />
            ))}
          </span>
          <span>Connect anytime from the Home tab</span>
        </SummaryCard>
      </div>
    </>
  );
}
