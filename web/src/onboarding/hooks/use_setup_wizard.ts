// The set-up's state: where the user is, what they typed, and finishing with the service.
import { useState } from "react";
import { completeOnboarding, type User } from "../../lib";
import { errorText } from "../../ui";
import { isOnboardingForced } from "../lib/force_flag";
import {
  FIRST_STEP,
  finishingProblem,
  initialLocation,
  initialStudioName,
  nextStep,
  previousStep,
  type WizardStep,
} from "../lib/wizard_steps";

export function useSetupWizard(user: User, onComplete: () => Promise<void> | void) {
  const [step, setStep] = useState<WizardStep>(FIRST_STEP);
  const [studioName, setStudioName] = useState(() => initialStudioName(user));
  const [location, setLocation] = useState(() => initialLocation(user));
  const [error, setError] = useState<string | null>(null);
  const [finishing, setFinishing] = useState(false);

  const goOn = () => {
    setError(null);
    if (step === FIRST_STEP && finishingProblem(studioName, location) !== null) {
      setError("Studio name and location are required");
      return;
    }
    setStep(nextStep(step));
  };

  const finish = async () => {
    const name = studioName.trim();
    const place = location.trim();
    const problem = finishingProblem(name, place);
    if (problem) {
      setError(problem);
      setStep(FIRST_STEP);
      return;
    }
    setFinishing(true);
    setError(null);
    try {
      // A forced run is a rehearsal: nothing typed here reaches the account.
      if (!isOnboardingForced()) await completeOnboarding(name, place);
      await onComplete();
    } catch (failure) {
      setError(errorText(failure, "Could not finish setup"));
    } finally {
      setFinishing(false);
    }
  };

  return {
    step,
    studioName,
    setStudioName,
    location,
    setLocation,
    error,
    finishing,
    goOn,
    goBack: () => setStep(previousStep(step)),
    skip: () => setStep(nextStep(step)),
    finish,
  };
}
