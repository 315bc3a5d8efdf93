// Temporary root of the main window until the application frame lands: the design page for
// ?states=1, the splash while the session loads, the sign-in screen, or who is signed in.
import { useAuth } from "../lib";
import {
  CurrencyProvider,
  SignInScreen,
  SplashScreen,
  StatesGallery,
  UpdaterDialogs,
  WindowTitleBar,
} from "../ui";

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
      <main className="flex h-full flex-col bg-nobra-bg text-nobra-fg">
        <WindowTitleBar />
        <div className="flex flex-1 items-center justify-center">
          <p className="text-[15px] font-medium" data-testid="signed-in-as">
            Signed in as {auth.user?.name ?? auth.userDisplayName ?? "you"}
          </p>
        </div>
      </main>
      <UpdaterDialogs />
    </CurrencyProvider>
  );
}
