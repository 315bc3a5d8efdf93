// A team invitation that arrived as a link waits in local storage until it is accepted, even
// across a sign-in.
import { acceptInviteToken } from "./api/team";

export const PENDING_INVITE_KEY = "nobra_pending_invite_token";

export function savePendingInviteToken(token: string): void {
  try {
    localStorage.setItem(PENDING_INVITE_KEY, token);
  } catch {
    // Local storage unavailable: the invitation is simply not kept.
  }
}

export function loadPendingInviteToken(): string | null {
  try {
    return localStorage.getItem(PENDING_INVITE_KEY);
  } catch {
    return null;
  }
}

export function clearPendingInviteToken(): void {
  try {
    localStorage.removeItem(PENDING_INVITE_KEY);
  } catch {
    // Nothing to do.
  }
}

/** True when the service reports the invitation gone or already used. */
export function isSpentInviteError(error: unknown): boolean {
  const message = (error instanceof Error ? error.message : String(error)).toLowerCase();
  return message.includes("not found") || message.includes("404") || message.includes("already");
}

/** Accepts the kept invitation; the token stays for a later try unless it is spent. */
export async function acceptPendingInvite(): Promise<boolean> {
  const token = loadPendingInviteToken();
  if (!token) return false;
  try {
    await acceptInviteToken(token);
    clearPendingInviteToken();
    return true;
  } catch (error) {
    if (isSpentInviteError(error)) clearPendingInviteToken();
    return false;
  }
}
