// The main window when nobody is signed in. The buttons only open the provider's sign-in page
// in the system browser; the result comes back as a deep link that the session applies.
import { useEffect, useState, type MouseEvent } from "react";
import {
  PRIVACY_POLICY_URL,
  openInBrowser,
  clipboard,
  currentWindow,
  isDesktopShell,
  platformName,
  signInStartUrl,
  log,
} from "../../../lib";
import { AlertBanner } from "../alert_banner/alert_banner";
import { Button } from "../button/button";
import { DragRegion } from "../drag_region/drag_region";
import { WindowControls } from "../window_title_bar/window_controls";
import appIconMark from "./app_icon_mark_176.png?inline";
import { AppleLogo, GoogleLogo } from "./provider_logos";

// Embedded in the script (twice the drawn size, for sharp high-density screens) so the mark
// paints in the same frame as the rest of the screen instead of after its own request.
export const APP_ICON_SRC = appIconMark;

/** Without a return to the window, the buttons come back after this long. */
export const SIGN_IN_PENDING_MS = 30_000;

export type SignInProvider = "apple" | "google";

/** Shown when no browser opened the provider's page, above the address to open by hand. */
export const NO_BROWSER_TEXT = "No browser could be opened to sign in";

/** Apple's sign-in is not offered on Windows. */
export function offersAppleSignIn(platform: string): boolean {
  return !/^win/i.test(platform);
}

const PROVIDERS = {
  apple: { name: "Apple", Logo: AppleLogo },
  google: { name: "Google", Logo: GoogleLogo },
} as const;

function ProviderButton({
  provider,
  pending,
  onClick,
}: {
  provider: SignInProvider;
  pending: SignInProvider | null;
  onClick: () => void;
}) {
  const { name, Logo } = PROVIDERS[provider];
  return (
    <Button
      variant={provider}
      fullWidth
      className="h-10"
      disabled={pending !== null}
      onClick={onClick}
      data-testid={`sign-in-${provider}`}
    >
      <Logo />
      {pending === provider ? `Opening ${name}…` : `Continue with ${name}`}
    </Button>
  );
}

/** The sign-in address to copy into a browser, for when none opened by itself. */
function AddressToCopy({ address }: { address: string }) {
  const [copied, setCopied] = useState(false);
  const copy = () => {
    clipboard.writeText(address).then(
      () => setCopied(true),
      () => log.warn("auth", "the sign-in address could not be copied"),
    );
  };
  return (
    <>
      <AlertBanner
        tone="error"
        title={NO_BROWSER_TEXT}
        subtitle="Open this address in your browser to continue."
        action={
          <Button size="sm" variant="secondary" onClick={copy} data-testid="sign-in-copy-address">
            {copied ? "Copied" : "Copy"}
          </Button>
        }
      />
      <input
        readOnly
        value={address}
        aria-label="Sign-in address"
        data-testid="sign-in-address"
        onFocus={(event) => event.currentTarget.select()}
        className="w-full rounded-b-[12px] bg-transparent px-3.5 pt-1 pb-2.5 text-[12px] text-nobra-fg select-text"
      />
    </>
  );
}

export interface SignInScreenProps {
  onSignInGoogle: () => unknown;
  onSignInApple: () => unknown;
  /** The session's error text, or null. */
  error: string | null;
}

export function SignInScreen({ onSignInGoogle, onSignInApple, error }: SignInScreenProps) {
  const [pending, setPending] = useState<SignInProvider | null>(null);
  // The address of a sign-in whose page no browser opened.
  const [unopened, setUnopened] = useState<string | null>(null);

  // The user is back from the browser when the window has the focus again: the page's own
  // focus event, or the native window's, whichever comes first.
  useEffect(() => {
    if (pending === null) return;
    let ended = false;
    let stopNative: (() => void) | undefined;
    const end = () => {
      ended = true;
      setPending(null);
    };
    const timer = setTimeout(end, SIGN_IN_PENDING_MS);
    window.addEventListener("focus", end);
    if (isDesktopShell()) {
      currentWindow()
        .onFocusChanged((focused) => {
          if (focused) end();
        })
        .then(
          (stop) => {
            if (ended) stop();
            else stopNative = stop;
          },
          () => undefined,
        );
    }
    return () => {
      ended = true;
      clearTimeout(timer);
      window.removeEventListener("focus", end);
      stopNative?.();
    };
  }, [pending]);

  const start = async (provider: SignInProvider) => {
    setPending(provider);
    setUnopened(null);
    try {
      await (provider === "apple" ? onSignInApple() : onSignInGoogle());
    } catch {
      // The browser never opened, so nobody will come back to end the wait; the user may still
      // open the address by hand.
      log.warn("auth", "the sign-in page could not be opened");
      setUnopened(signInStartUrl(provider));
      setPending(null);
    }
  };

  const openPrivacyPolicy = (event: MouseEvent<HTMLAnchorElement>) => {
    event.preventDefault();
    openInBrowser(PRIVACY_POLICY_URL).catch(() => {
      log.warn("auth", "the privacy policy could not be opened");
    });
  };

  return (
    <div
      data-testid="sign-in-screen"
      className="flex h-full w-full flex-col bg-nobra-primary text-white select-none"
    >
      <DragRegion className="relative h-[52px] shrink-0 pl-[78px]">
        <WindowControls className="absolute top-1/2 left-3 -translate-y-1/2" />
      </DragRegion>
      <div className="flex flex-1 items-center justify-center overflow-y-auto px-6 pb-[52px]">
        <div className="flex w-full max-w-[340px] flex-col items-center text-center">
          <img
            src={APP_ICON_SRC}
            alt="Nobra"
            width={88}
            height={88}
            className="h-[88px] w-[88px]"
            decoding="sync"
            draggable={false}
          />
          <p className="mt-5 text-[15px] font-medium text-white/85">
            Run your whole studio in one place.
          </p>
          <div className="mt-8 flex w-full flex-col gap-2.5">
            {offersAppleSignIn(platformName()) && (
              <ProviderButton
                provider="apple"
                pending={pending}
                onClick={() => void start("apple")}
              />
            )}
            <ProviderButton
              provider="google"
              pending={pending}
              onClick={() => void start("google")}
            />
          </div>
          {(error || unopened) && (
            // The banner's soft tone sits on the card colour, not on the green.
            <div
              className="mt-4 w-full rounded-[12px] bg-nobra-card text-left"
              data-testid="sign-in-error"
            >
              {error && <AlertBanner tone="error" title={error} />}
              {unopened && <AddressToCopy address={unopened} />}
            </div>
          )}
          <p className="mt-6 text-[12px] text-white/70">
            By continuing you agree to our{" "}
            <a
              href={PRIVACY_POLICY_URL}
              target="_blank"
              rel="noopener noreferrer"
              onClick={openPrivacyPolicy}
              className="font-medium text-white underline underline-offset-2"
              data-testid="privacy-policy-link"
            >
              Privacy Policy
            </a>
          </p>
        </div>
      </div>
    </div>
  );
}
