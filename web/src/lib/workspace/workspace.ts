// The workspace the page works in: the own studio or a studio that added the user, remembered
// per user so that a shared machine never opens one user's choice for another.
import type { StudioMembership } from "../api";
import { normalizeMemberPermissions, OWN_WORKSPACE_ID, type WorkspaceOption } from "./permissions";

/** The parts of local storage the workspace choice needs; any call may throw. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/** Also the older key, from before the choice was kept per user; read only as a fallback. */
export const WORKSPACE_ID_KEY = "nobra_workspace_id";

export function workspaceIdKey(userId: string): string {
  return `${WORKSPACE_ID_KEY}:${userId}`;
}

/** Storage that cannot be read counts as holding nothing. */
export function loadWorkspaceId(storage: KeyValueStorage, userId: string): string | null {
  try {
    return storage.getItem(workspaceIdKey(userId)) ?? storage.getItem(WORKSPACE_ID_KEY);
  } catch {
    return null;
  }
}

/** The bare key goes only once the user's own key is written, so a failed write loses nothing. */
export function saveWorkspaceId(
  storage: KeyValueStorage,
  userId: string,
  workspaceId: string,
): void {
  try {
    storage.setItem(workspaceIdKey(userId), workspaceId);
    storage.removeItem(WORKSPACE_ID_KEY);
  } catch {
    // The switch still happens for the running page.
  }
}

export function initialWorkspaceId(storage: KeyValueStorage, userId: string | null): string {
  if (userId === null) return OWN_WORKSPACE_ID;
  return loadWorkspaceId(storage, userId) ?? OWN_WORKSPACE_ID;
}

export type Workspace = { type: "own" } | { type: "membership"; membership: StudioMembership };

/** A remembered studio that is not (or not yet) in the list opens the own studio. */
export function resolveWorkspace(
  chosenId: string,
  memberships: readonly StudioMembership[],
): Workspace {
  const membership =
    chosenId === OWN_WORKSPACE_ID ? undefined : memberships.find((m) => m.id === chosenId);
  return membership ? { type: "membership", membership } : { type: "own" };
}

/** While true the page shows the splash, so a remembered studio never flashes the own data. */
export function isSwitching(
  chosenId: string,
  memberships: readonly StudioMembership[],
  membershipsLoaded: boolean,
): boolean {
  return (
    chosenId !== OWN_WORKSPACE_ID &&
    !membershipsLoaded &&
    !memberships.some((m) => m.id === chosenId)
  );
}

/**
 * A memberships answer that changes which studio the chosen id resolves to (the chosen studio
 * left or came back) is a switch like any other: the page must forget the studio it showed.
 * Before the first answer nothing was shown, so the first one never is.
 */
export function answerSwitchesStudio(
  chosenId: string,
  shown: { memberships: readonly StudioMembership[]; loaded: boolean },
  answer: readonly StudioMembership[],
): boolean {
  if (!shown.loaded) return false;
  const resolved = (list: readonly StudioMembership[]) => {
    const workspace = resolveWorkspace(chosenId, list);
    return workspace.type === "own" ? OWN_WORKSPACE_ID : workspace.membership.id;
  };
  return resolved(shown.memberships) !== resolved(answer);
}

export function workspaceCanCreateBookings(workspace: Workspace): boolean {
  if (workspace.type === "own") return true;
  const { membership } = workspace;
  if (membership.default_role === "viewer") return false;
  return normalizeMemberPermissions(membership.default_permissions).canCreateBookings === true;
}

/**
 * A memberships answer counts only for the user it was asked for: after a sign-out or an
 * account change in between it is dropped instead of being shown to the next user.
 */
export function membershipsAnswerApplies(
  askedForUserId: string,
  currentUserId: string | null,
): boolean {
  return askedForUserId === currentUserId;
}

/** An id that matches no option shows the first one, the own studio. */
export function currentWorkspaceOption(
  options: readonly WorkspaceOption[],
  activeId: string,
): WorkspaceOption | undefined {
  return options.find((option) => option.id === activeId) ?? options[0];
}
