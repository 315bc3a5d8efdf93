// The first-run set-up: the studio's name and city, its rate card, the lead channels and a
// summary, shown full-window until the studio has finished it.
import { useEffect, useRef, useState, type ReactNode } from "react";
import type { User } from "../../lib";
import { useServices } from "../../bookings";
import { AlertBanner, Button, ConfettiBurst, WindowTitleBar, joinClassNames } from "../../ui";
import { useSetupWizard } from "../hooks/use_setup_wizard";
import {
  canLeaveStudioStep,
  FIRST_STEP,
  LAST_STEP,
  progressLine,
  WIZARD_FLOW,
} from "../lib/wizard_steps";
import { LeadFunnelsStep, RateCardStep, ReadyStep, StudioStep } from "./step_contents";
import { StepIllustration } from "./wizard_art";

export interface RateCardImportSlotProps {
  open: boolean;
  hasExistingItems: boolean;
  onClose: () => void;
  onSaved: () => void;
}

export interface SetupWizardProps {
  user: User;
  onComplete: () => Promise<void> | void;
  /** Shown like the wizard's own error; the wizard's own takes precedence. */
  error?: string | null;
  /** The rate-card import dialog, given by the caller that has one. */
  renderRateCardImport?: (props: RateCardImportSlotProps) => ReactNode;
}

/** The confetti starts 60 px below the top of the content column, at its centre. */
const CONFETTI_DROP = 60;

export function SetupWizard({ user, onComplete, error, renderRateCardImport }: SetupWizardProps) {
  const wizard = useSetupWizard(user, onComplete);
  const packages = useServices();
  const [importOpen, setImportOpen] = useState(false);
  const [confetti, setConfetti] = useState<{ x: number; y: number } | null>(null);
  const column = useRef<HTMLDivElement>(null);
  const { step, finishing } = wizard;

  useEffect(() => {
    if (step !== LAST_STEP || !column.current) return;
    const box = column.current.getBoundingClientRect();
    setConfetti({ x: box.left + box.width / 2, y: box.top + CONFETTI_DROP });
  }, [step]);

  const shownError = wizard.error ?? error ?? null;
  const position = WIZARD_FLOW.indexOf(step);
  const openImport = renderRateCardImport ? () => setImportOpen(true) : undefined;

  return (
    <div className="flex h-full flex-col bg-nobra-bg text-nobra-fg" data-testid="setup-wizard">
      <WindowTitleBar title="Nobra" />
      <div className="flex min-h-0 flex-1 justify-center overflow-y-auto px-6 py-10">
        <div
          ref={column}
          className={joinClassNames(
            "flex w-full flex-col items-center gap-5",
            step === LAST_STEP ? "max-w-[720px]" : "max-w-[480px]",
          )}
        >
          <StepIllustration step={step} />
          <div className="flex gap-1.5" aria-hidden="true">
            {WIZARD_FLOW.map((s, i) => (
              <span
                key={s}
                className={joinClassNames(
                  "h-2 rounded-full",
                  i === position
                    ? "w-6 bg-nobra-primary"
                    : i < position
                      ? "w-2 bg-nobra-primary/50"
                      : "w-2 ring-1 ring-nobra-border",
                )}
              />
            ))}
          </div>
          <p className="text-[12px] text-nobra-gray-400" data-testid="wizard-progress">
            {progressLine(step)}
          </p>
          <div className="flex w-full flex-col gap-4">
            {step === 1 && (
              <StudioStep
                studioName={wizard.studioName}
                onStudioName={wizard.setStudioName}
                location={wizard.location}
                onLocation={wizard.setLocation}
              />
            )}
            {step === 2 && (
              <RateCardStep packageCount={packages.services.length} onImport={openImport} />
            )}
            {step === 4 && <LeadFunnelsStep />}
            {step === 5 && (
              <ReadyStep
                studioName={wizard.studioName}
                location={wizard.location}
                packages={packages.services}
              />
            )}
          </div>
          {shownError && <AlertBanner tone="error" title={shownError} className="w-full" />}
          <div className="flex w-full items-center justify-between gap-3">
            {step !== FIRST_STEP ? (
              <Button variant="secondary" onClick={wizard.goBack} disabled={finishing}>
                Back
              </Button>
            ) : (
              <span />
            )}
            {step !== LAST_STEP ? (
              <Button
                onClick={wizard.goOn}
                disabled={
                  finishing ||
                  (step === FIRST_STEP && !canLeaveStudioStep(wizard.studioName, wizard.location))
                }
              >
                Continue
              </Button>
            ) : (
              <Button onClick={() => void wizard.finish()} disabled={finishing}>
                {finishing ? "Finishing…" : "Get started"}
              </Button>
            )}
          </div>
          {step !== FIRST_STEP && step !== LAST_STEP && (
            <button
              type="button"
              onClick={wizard.skip}
              className="text-[12px] text-nobra-gray-400 hover:text-nobra-fg"
            >
              Skip for now
            </button>
          )}
        </div>
      </div>
      {renderRateCardImport?.({
        open: importOpen,
        hasExistingItems: packages.services.length > 0,
        onClose: () => setImportOpen(false),
        onSaved: () => {
          void packages.refresh();
          setImportOpen(false);
        },
      })}
      {confetti && step === LAST_STEP && (
        <ConfettiBurst originX={confetti.x} originY={confetti.y} onDone={() => setConfetti(null)} />
      )}
    </div>
  );
}
