// The workspace the page works in, for the whole signed-in application: the own studio or a
// studio that added the user. It loads the user's memberships, remembers the choice per user,
// and forgets every cached answer when the user switches.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import {
  listMemberships,
  setBookingsMembership,
  type StudioMembership,
  type User,
} from "../../../lib";
import {
  OWN_WORKSPACE_ID,
  answerSwitchesStudio,
  initialWorkspaceId,
  isSwitching,
  membershipsAnswerApplies,
  resolveWorkspace,
  saveWorkspaceId,
  workspaceCanCreateBookings,
  type Workspace,
} from "../../../lib";
import { windowLocalStorage } from "./local_storage";
import { resetWorkspaceCachesFor } from "./reset_caches";
import { afterNextPaint } from "../../lib/after_next_paint";

export interface WorkspaceValue {
  activeWorkspace: Workspace;
  memberships: StudioMembership[];
  membershipsLoaded: boolean;
  activeMembership: StudioMembership | null;
  canCreateBookings: boolean;
  /** One more on every switch; screens that must start afresh watch it. */
  workspaceEpoch: number;
  /**
   * The page shows the splash instead of the frame: while a remembered studio waits for the
   * memberships, and for one paint after every switch, so the frame is rebuilt per studio.
   */
  switching: boolean;
  /** The chosen id, "own" or a membership id (it may name a studio not loaded yet). */
  chosenWorkspaceId: string;
  switchWorkspace: (workspaceId: string) => void;
  refreshMemberships: () => Promise<void>;
}

const NO_MEMBERSHIPS: StudioMembership[] = [];

const WorkspaceContext = createContext<WorkspaceValue | null>(null);

interface Choice {
  userId: string | null;
  workspaceId: string;
}

interface LoadedMemberships {
  userId: string | null;
  memberships: StudioMembership[];
  loaded: boolean;
}

const choiceFor = (userId: string | null): Choice => ({
  userId,
  workspaceId: initialWorkspaceId(windowLocalStorage, userId),
});

export interface WorkspaceProviderProps {
  user: User | null;
  /** Clears the caches the areas keep of their own; runs on every switch, after the shared ones. */
  clearAreaCaches?: () => void;
  children: ReactNode;
}

export function WorkspaceProvider({ user, clearAreaCaches, children }: WorkspaceProviderProps) {
  const userId = user?._id ?? null;
  const areaCaches = useRef(clearAreaCaches);
  areaCaches.current = clearAreaCaches;
  const currentUser = useRef(userId);
  currentUser.current = userId;

  // Another user (or none) takes over in the same render, before anything reads the choice.
  const [storedChoice, setChoice] = useState<Choice>(() => choiceFor(userId));
  let choice = storedChoice;
  if (choice.userId !== userId) {
    choice = choiceFor(userId);
    setChoice(choice);
  }

  const [loadedState, setLoaded] = useState<LoadedMemberships>({
    userId,
    memberships: [],
    loaded: false,
  });
  const ownList = loadedState.userId === userId;
  const memberships = ownList ? loadedState.memberships : NO_MEMBERSHIPS;
  const membershipsLoaded = ownList && loadedState.loaded;
  const [workspaceEpoch, setEpoch] = useState(0);
  // What the page shows now, for a memberships answer to compare against.
  const shown = useRef({ choice, loaded: loadedState });
  shown.current = { choice, loaded: loadedState };
  // A switch takes the frame down: the splash paints once, then the frame is built afresh.
  const [repainting, setRepainting] = useState(false);
  useEffect(() => {
    if (!repainting) return;
    return afterNextPaint(() => setRepainting(false));
  }, [repainting]);

  // Answers are applied in the order asked, so a slow early load never replaces a later one.
  const asked = useRef(0);
  const applied = useRef(0);
  const refreshMemberships = useCallback(async () => {
    const askedFor = currentUser.current;
    if (askedFor === null) return;
    const ticket = ++asked.current;
    let list: StudioMembership[] = [];
    try {
      list = await listMemberships();
    } catch {
      // A failed load leaves the page in the own studio; the remembered choice stays.
    }
    if (!membershipsAnswerApplies(askedFor, currentUser.current) || ticket < applied.current)
      return;
    applied.current = ticket;
    const answer = Array.isArray(list) ? list : [];
    const { choice: chosen, loaded } = shown.current;
    const shownList = loaded.userId === askedFor ? loaded : { memberships: [], loaded: false };
    if (answerSwitchesStudio(chosen.workspaceId, shownList, answer)) {
      // The studio shown went away (or came back): forget its data as a switch does. The chosen
      // id stays remembered, so a studio that comes back is chosen again.
      resetWorkspaceCachesFor(askedFor, areaCaches.current);
      setEpoch((epoch) => epoch + 1);
      setRepainting(true);
    }
    setLoaded({ userId: askedFor, memberships: answer, loaded: true });
  }, []);

  useEffect(() => {
    if (userId === null) {
      setLoaded({ userId: null, memberships: [], loaded: false });
      return;
    }
    void refreshMemberships();
    const onFocus = () => void refreshMemberships();
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [userId, refreshMemberships]);

  const switchWorkspace = useCallback(
    (workspaceId: string) => {
      if (workspaceId === choice.workspaceId) return;
      resetWorkspaceCachesFor(userId, areaCaches.current);
      if (userId !== null) saveWorkspaceId(windowLocalStorage, userId, workspaceId);
      setChoice({ userId, workspaceId });
      setEpoch((epoch) => epoch + 1);
      setRepainting(true);
    },
    [choice.workspaceId, userId],
  );

  const activeWorkspace = useMemo(
    () => resolveWorkspace(choice.workspaceId, memberships),
    [choice.workspaceId, memberships],
  );
  const activeMembership =
    activeWorkspace.type === "membership" ? activeWorkspace.membership : null;
  // Before any child renders, so the cached booking lists load from the active studio.
  setBookingsMembership(activeMembership?.id ?? null);

  const value = useMemo<WorkspaceValue>(
    () => ({
      activeWorkspace,
      memberships,
      membershipsLoaded,
      activeMembership,
      canCreateBookings: workspaceCanCreateBookings(activeWorkspace),
      workspaceEpoch,
      switching: repainting || isSwitching(choice.workspaceId, memberships, membershipsLoaded),
      chosenWorkspaceId: choice.workspaceId,
      switchWorkspace,
      refreshMemberships,
    }),
    [
      activeWorkspace,
      memberships,
      membershipsLoaded,
      activeMembership,
      workspaceEpoch,
      repainting,
      choice.workspaceId,
      switchWorkspace,
      refreshMemberships,
    ],
  );
  return <WorkspaceContext.Provider value={value}>{children}</WorkspaceContext.Provider>;
}

export function useWorkspace(): WorkspaceValue {
  const value = useContext(WorkspaceContext);
  if (!value) throw new Error("useWorkspace must be used inside WorkspaceProvider");
  return value;
}

/** "own" or the active membership's id: the id the switcher marks as current. */
export function activeWorkspaceId(workspace: Workspace): string {
  return workspace.type === "membership" ? workspace.membership.id : OWN_WORKSPACE_ID;
}
