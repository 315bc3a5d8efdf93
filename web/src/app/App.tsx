// Root of the main window: the design page for ?states=1, the splash while the session loads,
// the sign-in screen, or the application frame.
import { Suspense, lazy } from "react";
import { useAuth } from "../lib";
import { CurrencyProvider, SignInScreen, SplashScreen, StatesGallery, UpdaterDialogs } from "../ui";

// The frame and its screens load on their own, so the first screen (splash or sign-in) waits
// only for the script it needs.
const AppShell = lazy(() =>
  import("./frame/app_shell").then(({ AppShell }) => ({ default: AppShell })),
);

export function App() {
  if (new URLSearchParams(window.location.search).get("states") === "1") return <StatesGallery />;
  return <SessionRoot />;
}

function SessionRoot() {
  const auth = useAuth();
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
  return (
    <CurrencyProvider enabled>
      <Suspense fallback={<SplashScreen />}>
        <AppShell userDisplayName={auth.userDisplayName} user={auth.user} />
      </Suspense>
      <UpdaterDialogs />
    </CurrencyProvider>
  );
}
