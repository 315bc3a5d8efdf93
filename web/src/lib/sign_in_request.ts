// A sign-in link is only accepted while a sign-in that this application started is pending,
// so a link from elsewhere cannot slip another account's session into the application.
import { storeDelete, storeGet, storeSet } from "./store";

const PENDING_SIGN_IN_KEY = "auth_sign_in_pending";
export const SIGN_IN_WINDOW_MS = 10 * 60_000;

interface PendingSignIn {
  startedAt: number;
}

/** True when a sign-in started at `startedAt` may still complete at `now`. */
export function isSignInStillPending(startedAt: unknown, now: number): boolean {
  if (typeof startedAt !== "number" || !Number.isFinite(startedAt)) return false;
  const age = now - startedAt;
  return age >= 0 && age <= SIGN_IN_WINDOW_MS;
}

/** Records that the user asked to sign in (kept in the store so a restart in between works). */
export async function markSignInPending(now: number = Date.now()): Promise<void> {
  await storeSet(PENDING_SIGN_IN_KEY, { startedAt: now } satisfies PendingSignIn);
}

/** Uses up the pending sign-in: true when one was pending and still fresh. */
export async function consumePendingSignIn(now: number = Date.now()): Promise<boolean> {
  const pending = await storeGet<PendingSignIn>(PENDING_SIGN_IN_KEY);
  if (!pending) return false;
  await storeDelete(PENDING_SIGN_IN_KEY);
  return isSignInStillPending(pending.startedAt, now);
}
