// The main window's root: the design page for ?states=1, the splash while the session loads, the
// sign-in screen, the first-run set-up, or the signed-in application.
import { Suspense, lazy, useEffect, useState } from "react";
import { useAuth } from "../lib";
import { SignInScreen, SplashScreen, StatesGallery, afterNextPaint } from "../ui";
import { SetupWizard, isOnboardingForced } from "../onboarding";
import { RateCardImportDialog } from "../ratecard";

let signedInAppLoad: Promise<typeof import("./root/signed_in_app")> | null = null;

/** Reads the signed-in application's chunk once; every later call shares that read. */
export function preloadSignedInApp() {
  signedInAppLoad ??= import("./root/signed_in_app");
  return signedInAppLoad;
}

const SignedInApp = lazy(preloadSignedInApp);

export function App() {
  if (new URLSearchParams(window.location.search).get("states") === "1") return <StatesGallery />;
  return <SessionRoot />;
}

function SessionRoot() {
  const auth = useAuth();
  // Once per run: a forced wizard shows again on the next start.
  const [forcedWizardDone, setForcedWizardDone] = useState(false);
  const signedOut = !auth.isLoading && !auth.isAuthenticated;

  // The sign-in screen paints first; the application it leads to is read in the pause after.
  useEffect(() => {
    if (!signedOut) return;
    return afterNextPaint(() => void preloadSignedInApp());
  }, [signedOut]);

  if (auth.isLoading) return <SplashScreen />;
  if (!auth.isAuthenticated) {
    return (
      <SignInScreen
        onSignInGoogle={auth.signInWithGoogle}
        onSignInApple={auth.signInWithApple}
        error={auth.error}
      />
    );
  }
  const forced = isOnboardingForced() && !forcedWizardDone;
  if (auth.user && (auth.needsPhotographerOnboarding || forced)) {
    const complete = async () => {
      if (forced) setForcedWizardDone(true);
      else await auth.refreshUser();
    };
    return (
      <SetupWizard
        user={auth.user}
        onComplete={complete}
        renderRateCardImport={(slot) => <RateCardImportDialog {...slot} />}
      />
    );
  }

  const refreshUser = () => void auth.refreshUser().catch(() => undefined);
  return (
    // The splash stays while the application's chunk is read.
    <Suspense fallback={<SplashScreen />}>
      <SignedInApp
        user={auth.user}
        userDisplayName={auth.userDisplayName}
        onSignOut={auth.signOut}
        refreshUser={refreshUser}
      />
    </Suspense>
  );
}
