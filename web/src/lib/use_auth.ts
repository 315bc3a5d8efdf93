// The session as the main window's root sees it: signed in or not, who, and the actions to
// sign in and out. Sign-in and invitation links are applied here as they arrive.
import { useCallback, useEffect, useRef, useState } from "react";
import { type User, loadProfileIdentity, needsOnboarding } from "./account";
import { clearAlbumHistoryUser, setAlbumHistoryUser } from "./album";
import { clearHomeCache, clearQueryCache } from "./caches";
import { firstDeepLink, parseAuthDeepLink } from "./deep_link";
import { deepLink, listen, type UnlistenFn } from "./native";
import { acceptPendingInvite, savePendingInviteToken } from "./pending_invite";
import {
  SESSION_EXPIRED_EVENT,
  clearAuthTokens,
  exchangeAuthCode,
  getAccessToken,
  loadAuthTokens,
  saveAuthTokens,
  startAppleSignIn,
  startGoogleSignIn,
} from "./session";
import { consumePendingSignIn } from "./sign_in_request";
import { log } from "./log";

export interface AuthState {
  isAuthenticated: boolean;
  isLoading: boolean;
  error: string | null;
  userDisplayName: string | null;
  userAvatarUrl: string | null;
  user: User | null;
}

export const SESSION_EXPIRED_TEXT = "Session expired. Please sign in again.";
export const PROFILE_FAILED_TEXT = "Failed to load profile.";
export const AUTH_FAILED_TEXT = "Authentication failed";
export const TRAY_SIGN_OUT_EVENT = "tray-sign-out";

const initialState: AuthState = {
  isAuthenticated: false,
  isLoading: true,
  error: null,
  userDisplayName: null,
  userAvatarUrl: null,
  user: null,
};

export function signedOutState(error: string | null = null): AuthState {
  return { ...initialState, isLoading: false, error };
}

type SetAuthState = (update: (previous: AuthState) => AuthState) => void;

export type DeepLinkOutcome = "sign-in" | "invite" | "ignored";

/**
 * Forgets everything the page holds for the account that was signed in, so the next account
 * never sees it. Loads still in flight for that account do not store their answers.
 */
function forgetAccountData(): void {
  clearAlbumHistoryUser();
  clearQueryCache();
  clearHomeCache();
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : typeof error === "string" ? error : "";
}

/** Applies one sign-in or invitation link. The link itself is never logged. */
export async function handleAuthDeepLink(
  url: string,
  setState: SetAuthState,
): Promise<DeepLinkOutcome> {
  const link = parseAuthDeepLink(url);
  if (!link) return "ignored";
  if (link.type === "invite") {
    savePendingInviteToken(link.token);
    void acceptPendingInvite();
    return "invite";
  }
  if (!(await consumePendingSignIn())) {
    log.warn("auth", "ignored a sign-in link that no sign-in of this application asked for");
    return "ignored";
  }
  setState((previous) => ({ ...previous, isLoading: true, error: null }));
  try {
    const tokens = link.type === "tokens" ? link.tokens : await exchangeAuthCode(link.code);
    await saveAuthTokens(tokens);
    // The link may bring another account than the one signed in until now.
    forgetAccountData();
    const profile = await loadProfileIdentity();
    // The service refused the new session while the profile loaded: the session-expired
    // handler has already shown the signed-out state.
    if ((await loadAuthTokens().catch(() => tokens)) === null) return "sign-in";
    if (profile.user?._id) setAlbumHistoryUser(profile.user._id);
    setState(() => ({
      isAuthenticated: true,
      isLoading: false,
      error: null,
      userDisplayName: profile.name,
      userAvatarUrl: profile.avatarUrl,
      user: profile.user,
    }));
    void acceptPendingInvite();
  } catch (error) {
    forgetAccountData();
    setState(() => signedOutState(messageOf(error) || AUTH_FAILED_TEXT));
  }
  return "sign-in";
}

/**
 * The bearer token at start-up; a refresh that failed but kept the session counts as one. Never
 * throws: when even the kept tokens cannot be read, start-up goes on signed out.
 */
async function startupToken(): Promise<string | null> {
  try {
    return await getAccessToken();
  } catch {
    return (await loadAuthTokens().catch(() => null))?.token ?? null;
  }
}

/** Removes a subscription made asynchronously, even when it completes after the unmount. */
function subscription(pending: Promise<UnlistenFn>, isActive: () => boolean): () => void {
  let unlisten: UnlistenFn | undefined;
  pending.then(
    (stop) => {
      if (isActive()) unlisten = stop;
      else stop();
    },
    () => undefined,
  );
  return () => unlisten?.();
}

export function useAuth() {
  const [state, setRawState] = useState<AuthState>(initialState);
  const mounted = useRef(true);
  // Counts sessions ended by the service, so a start-up still loading sees that its token died.
  const sessionEnds = useRef(0);

  const setState = useCallback<SetAuthState>((update) => {
    if (mounted.current) setRawState(update);
  }, []);

  const refreshUser = useCallback(async (): Promise<User | null> => {
    const profile = await loadProfileIdentity();
    setState((previous) =>
      // A profile that could not be read keeps the one shown: a blink of the service must not
      // take the user record (and the studio chosen for it) from the signed-in window.
      previous.isAuthenticated && (profile.user !== null || previous.user === null)
        ? {
            ...previous,
            userDisplayName: profile.name,
            userAvatarUrl: profile.avatarUrl,
            user: profile.user,
          }
        : previous,
    );
    return profile.user;
  }, [setState]);

  const signOut = useCallback(async (): Promise<void> => {
    try {
      await clearAuthTokens();
    } catch {
      log.warn("auth", "could not remove the stored session");
    }
    forgetAccountData();
    setState(() => signedOutState());
  }, [setState]);

  const signInWithGoogle = useCallback(async () => {
    setState((previous) => ({ ...previous, error: null }));
    await startGoogleSignIn();
  }, [setState]);

  const signInWithApple = useCallback(async () => {
    setState((previous) => ({ ...previous, error: null }));
    await startAppleSignIn();
  }, [setState]);

  useEffect(() => {
    mounted.current = true;
    const isActive = () => mounted.current;

    const start = async () => {
      const [token, startLinks] = await Promise.all([
        startupToken(),
        deepLink.getCurrent().catch(() => null),
      ]);
      const startLink = firstDeepLink(startLinks ?? []);
      if (startLink && (await handleAuthDeepLink(startLink, setState)) === "sign-in") return;
      const endsBefore = sessionEnds.current;
      try {
        const profile = token
          ? await loadProfileIdentity()
          : { name: null, avatarUrl: null, user: null };
        // The profile request was refused and ended the session: stay signed out.
        if (sessionEnds.current !== endsBefore) return;
        if (profile.user?._id) setAlbumHistoryUser(profile.user._id);
        setState(() => ({
          isAuthenticated: token !== null,
          isLoading: false,
          error: null,
          userDisplayName: profile.name,
          userAvatarUrl: profile.avatarUrl,
          user: profile.user,
        }));
        if (token) void acceptPendingInvite();
      } catch {
        const stillSignedIn = (await startupToken()) !== null;
        setState((previous) =>
          stillSignedIn
            ? { ...previous, isLoading: false, error: PROFILE_FAILED_TEXT }
            : signedOutState(SESSION_EXPIRED_TEXT),
        );
      }
    };
    void start();

    const stopDeepLinks = subscription(
      deepLink.onOpenUrl((payload) => {
        const link = firstDeepLink(payload);
        if (link) void handleAuthDeepLink(link, setState);
      }),
      isActive,
    );
    const stopTraySignOut = subscription(
      listen(TRAY_SIGN_OUT_EVENT, () => void signOut()),
      isActive,
    );
    const onSessionExpired = () => {
      sessionEnds.current += 1;
      forgetAccountData();
      setState(() => signedOutState(SESSION_EXPIRED_TEXT));
    };
    window.addEventListener(SESSION_EXPIRED_EVENT, onSessionExpired);

    return () => {
      mounted.current = false;
      stopDeepLinks();
      stopTraySignOut();
      window.removeEventListener(SESSION_EXPIRED_EVENT, onSessionExpired);
    };
  }, [setState, signOut]);

  const userId = state.user?._id;
  useEffect(() => {
    if (!state.isAuthenticated) return;
    if (userId) setAlbumHistoryUser(userId);
    void refreshUser();
  }, [state.isAuthenticated, userId, refreshUser]);

  return {
    ...state,
    needsPhotographerOnboarding: needsOnboarding(state.user),
    refreshUser,
    signInWithGoogle,
    signInWithApple,
    signOut,
  };
}
