import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import {
  getAlbumHistoryUser,
  peekOwnBookings,
  queryCache,
  setAlbumHistoryUser,
  cacheKeys,
  type StudioMembership,
  type User,
} from "../../../lib";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { WORKSPACE_ID_KEY, workspaceIdKey } from "../../../lib";
import { WorkspaceProvider, useWorkspace } from "./workspace_provider";
import { WorkspaceSwitchGate } from "./workspace_switch_gate";

const ana: User = { _id: "user-ana", name: "Ana Reyes" };
const ben: User = { _id: "user-ben", name: "Ben Okafor" };
const marsh: StudioMembership = {
  id: "membership-marsh",
  studio_name: "Marsh & Field",
  default_role: "collaborator",
  default_permissions: { can_create_bookings: true },
};

let session: SignedIn;
let answers: Array<(list: StudioMembership[]) => void>;

function deferMemberships() {
  answers = [];
  session.service.on(
    "GET",
    "/team-members/memberships",
    () => new Promise((resolve) => answers.push((list) => resolve(jsonResponse(200, list)))),
  );
}

beforeEach(async () => {
  localStorage.clear();
  session = await signInForTest();
  session.service.on("GET", "/team-members/memberships", () => jsonResponse(200, [marsh]));
});
afterEach(() => session.restore());

function wrapperFor(user: User | null) {
  return ({ children }: { children: ReactNode }) => (
    <WorkspaceProvider user={user}>{children}</WorkspaceProvider>
  );
}

describe("WorkspaceProvider", () => {
  it("throws a clear error outside the provider", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(() => useWorkspace())).toThrow(
      "useWorkspace must be used inside WorkspaceProvider",
    );
  });

  it("starts in the studio the bare key names, then writes the per-user key on a switch", async () => {
    localStorage.setItem(WORKSPACE_ID_KEY, marsh.id);
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    expect(result.current.switching).toBe(true);
    await waitFor(() => expect(result.current.activeMembership?.id).toBe(marsh.id));
    expect(result.current.switching).toBe(false);
    expect(result.current.canCreateBookings).toBe(true);

    act(() => result.current.switchWorkspace("own"));
    expect(localStorage.getItem(workspaceIdKey(ana._id))).toBe("own");
    expect(localStorage.getItem(WORKSPACE_ID_KEY)).toBeNull();
    expect(result.current.activeWorkspace).toEqual({ type: "own" });
    expect(result.current.workspaceEpoch).toBe(1);
  });

  it("opens the own studio when the remembered membership is gone, and keeps the memory", async () => {
    localStorage.setItem(workspaceIdKey(ana._id), "membership-gone");
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    await waitFor(() => expect(result.current.membershipsLoaded).toBe(true));
    expect(result.current.switching).toBe(false);
    expect(result.current.activeWorkspace).toEqual({ type: "own" });
    expect(localStorage.getItem(workspaceIdKey(ana._id))).toBe("membership-gone");
  });

  it("works in the own studio when the memberships cannot load", async () => {
    session.service.on("GET", "/team-members/memberships", () => jsonResponse(500, {}));
    localStorage.setItem(workspaceIdKey(ana._id), marsh.id);
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    await waitFor(() => expect(result.current.membershipsLoaded).toBe(true));
    expect(result.current.memberships).toEqual([]);
    expect(result.current.activeWorkspace).toEqual({ type: "own" });
  });

  it("clears the caches on a switch, keeps the album history's user, and ignores a switch to the same studio", async () => {
    setAlbumHistoryUser(ana._id);
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    await waitFor(() => expect(result.current.membershipsLoaded).toBe(true));

    queryCache.set(cacheKeys.bookingsOwn(), []);
    act(() => result.current.switchWorkspace("own"));
    expect(result.current.workspaceEpoch).toBe(0);
    expect(peekOwnBookings()).toEqual([]);

    act(() => result.current.switchWorkspace(marsh.id));
    expect(result.current.workspaceEpoch).toBe(1);
    expect(peekOwnBookings()).toBeUndefined();
    expect(getAlbumHistoryUser()).toBe(ana._id);
  });

  it("treats the studio shown going away as a switch: caches forgotten, epoch moved, choice kept", async () => {
    let memberships: StudioMembership[] = [marsh];
    session.service.on("GET", "/team-members/memberships", () => jsonResponse(200, memberships));
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    await waitFor(() => expect(result.current.membershipsLoaded).toBe(true));
    act(() => result.current.switchWorkspace(marsh.id));
    const epoch = result.current.workspaceEpoch;
    // The studio's bookings, cached under the key the own studio's list reads too.
    queryCache.set(cacheKeys.bookingsGroup("upcoming"), [{ _id: "marsh-booking" }]);

    memberships = [];
    await act(() => result.current.refreshMemberships());
    expect(result.current.activeWorkspace).toEqual({ type: "own" });
    expect(result.current.workspaceEpoch).toBe(epoch + 1);
    expect(queryCache.peek(cacheKeys.bookingsGroup("upcoming"))).toBeUndefined();
    expect(localStorage.getItem(workspaceIdKey(ana._id))).toBe(marsh.id);

    // A list that still has the studio shown changes nothing.
    memberships = [marsh];
    await act(() => result.current.refreshMemberships());
    const back = result.current.workspaceEpoch;
    await act(() => result.current.refreshMemberships());
    expect(result.current.workspaceEpoch).toBe(back);
  });

  it("drops a memberships answer asked for a user who is no longer signed in", async () => {
    deferMemberships();
    let user: User | null = ana;
    const { result, rerender } = renderHook(() => useWorkspace(), {
      wrapper: ({ children }) => <WorkspaceProvider user={user}>{children}</WorkspaceProvider>,
    });
    await waitFor(() => expect(answers).toHaveLength(1));
    user = ben;
    rerender();
    await waitFor(() => expect(answers).toHaveLength(2));
    await act(async () => answers[0]([marsh]));
    expect(result.current.memberships).toEqual([]);
    expect(result.current.membershipsLoaded).toBe(false);
    await act(async () => answers[1]([]));
    expect(result.current.membershipsLoaded).toBe(true);
    expect(result.current.memberships).toEqual([]);
  });

  it("reads the new user's remembered studio in the same render", async () => {
    localStorage.setItem(workspaceIdKey(ben._id), marsh.id);
    let user: User | null = ana;
    const seen: string[] = [];
    function Probe() {
      const { chosenWorkspaceId } = useWorkspace();
      seen.push(`${user?._id}:${chosenWorkspaceId}`);
      return null;
    }
    const { rerender } = render(
      <WorkspaceProvider user={user}>
        <Probe />
      </WorkspaceProvider>,
    );
    user = ben;
    rerender(
      <WorkspaceProvider user={user}>
        <Probe />
      </WorkspaceProvider>,
    );
    expect(seen).not.toContain("user-ben:own");
    expect(seen.at(-1)).toBe(`user-ben:${marsh.id}`);
  });

  it("loads the memberships again when the window gets the focus", async () => {
    const { result } = renderHook(() => useWorkspace(), { wrapper: wrapperFor(ana) });
    await waitFor(() => expect(result.current.membershipsLoaded).toBe(true));
    const before = session.service.count("GET", "/team-members/memberships");
    act(() => void window.dispatchEvent(new Event("focus")));
    await waitFor(() =>
      expect(session.service.count("GET", "/team-members/memberships")).toBe(before + 1),
    );
  });
});

describe("WorkspaceSwitchGate", () => {
  it("shows the splash while a remembered studio loads and for the paint after a switch", async () => {
    deferMemberships();
    localStorage.setItem(workspaceIdKey(ana._id), marsh.id);
    let switchTo: (id: string) => void = () => undefined;
    function Frame() {
      const { activeWorkspace, switchWorkspace } = useWorkspace();
      switchTo = switchWorkspace;
      return <p>frame in {activeWorkspace.type}</p>;
    }
    render(
      <WorkspaceProvider user={ana}>
        <WorkspaceSwitchGate>
          <Frame />
        </WorkspaceSwitchGate>
      </WorkspaceProvider>,
    );
    expect(screen.getByTestId("splash-screen")).toBeInTheDocument();
    await waitFor(() => expect(answers).toHaveLength(1));
    await act(async () => answers[0]([marsh]));
    expect(screen.getByText("frame in membership")).toBeInTheDocument();

    act(() => switchTo("own"));
    expect(screen.getByTestId("splash-screen")).toBeInTheDocument();
    expect(await screen.findByText("frame in own")).toBeInTheDocument();
  });
});
