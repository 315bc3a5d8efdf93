// The main window's root: the design page for ?states=1, the splash while the session loads, the
// sign-in screen, the first-run set-up, or the signed-in application.
import { useState } from "react";
import { useAuth } from "../lib";
import {
  CurrencyProvider,
  ErrorBoundary,
  SignInScreen,
  SplashScreen,
  StatesGallery,
  UpdaterDialogs,
  WorkspaceProvider,
  WorkspaceSwitchGate,
} from "../ui";
import { UPLOAD_TEST_HOOKS, UploadManagerProvider, UploadTestHook } from "../upload";
import { clearGalleryCaches } from "../galleries";
import { AppShell } from "./frame/app_shell";
import { SetupWizardSlot, isOnboardingForced } from "./root/setup_wizard_slot";

export function App() {
  if (new URLSearchParams(window.location.search).get("states") === "1") return <StatesGallery />;
  return <SessionRoot />;
}

function SessionRoot() {
  const auth = useAuth();
  // Once per run: a forced wizard shows again on the next start.
  const [forcedWizardDone, setForcedWizardDone] = useState(false);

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
    return <SetupWizardSlot user={auth.user} onComplete={complete} />;
  }

  const refreshUser = () => void auth.refreshUser().catch(() => undefined);
  return (
    <CurrencyProvider enabled>
      <SessionReadyMark />
      {/* Above the gate: a workspace switch rebuilds the frame, never the upload queue. */}
      <UploadManagerProvider>
        <WorkspaceProvider user={auth.user} clearAreaCaches={clearGalleryCaches}>
          <ErrorBoundary>
            <WorkspaceSwitchGate>
              <AppShell
                userDisplayName={auth.userDisplayName}
                user={auth.user}
                onSignOut={auth.signOut}
                onUploadsSettled={refreshUser}
                onUserChanged={refreshUser}
              />
            </WorkspaceSwitchGate>
            <UpdaterDialogs />
          </ErrorBoundary>
        </WorkspaceProvider>
        {UPLOAD_TEST_HOOKS ? <UploadTestHook /> : null}
      </UploadManagerProvider>
    </CurrencyProvider>
  );
}

/** A performance mark where the signed-in application starts, for the start-up benchmark. */
export const SESSION_READY_MARK = "nobra:session-ready";

function SessionReadyMark() {
  useState(() => performance.mark(SESSION_READY_MARK));
  return null;
}
