// Root of the main window: the design page for ?states=1, the splash while the session loads,
// the sign-in screen, or the application frame.
import { useAuth } from "../lib";
import { CurrencyProvider, SignInScreen, SplashScreen, StatesGallery, UpdaterDialogs } from "../ui";
import { AppShell } from "./frame/app_shell";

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
      <AppShell userDisplayName={auth.userDisplayName} user={auth.user} />
      <UpdaterDialogs />
    </CurrencyProvider>
  );
}
