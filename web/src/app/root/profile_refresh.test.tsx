import { act, render, screen, waitFor } from "@testing-library/react";
import { saveAuthTokens, useAuth, workspaceIdKey } from "../../lib";
import type { FakeShell } from "../../lib/native/testing";
import { jsonResponse, tokenExpiringIn, type FakeFetch } from "../../lib/testing/fake_fetch";
import { WorkspaceProvider, useWorkspace } from "../../ui";
import { installMainWindowFakes } from "../lib/testing";

let shell: FakeShell;
let service: FakeFetch;
let auth: ReturnType<typeof useAuth>;

function Studio() {
  const workspace = useWorkspace();
  return <p data-testid="studio">{workspace.chosenWorkspaceId}</p>;
}

function Root() {
  auth = useAuth();
  return (
    <WorkspaceProvider user={auth.user}>
      <p data-testid="user">{auth.user?._id ?? "nobody"}</p>
      <Studio />
    </WorkspaceProvider>
  );
}

beforeEach(async () => {
  ({ shell, service } = installMainWindowFakes({
    _id: "user-ana",
    name: "Ana Reyes",
    onboardingCompleted: true,
  }));
  service.on("GET", "/team-members/memberships", () =>
    jsonResponse(200, [{ id: "m-harbour", studio_name: "Harbour Weddings" }]),
  );
  localStorage.setItem(workspaceIdKey("user-ana"), "m-harbour");
  await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

describe("a profile refresh that fails", () => {
  it("keeps the signed-in user, and with it the studio the user works in", async () => {
    render(<Root />);
    await waitFor(() => expect(screen.getByTestId("user")).toHaveTextContent("user-ana"));
    expect(screen.getByTestId("studio")).toHaveTextContent("m-harbour");
    // The start's own refresh has gone out and come back.
    await waitFor(() => expect(service.count("GET", "/me")).toBe(2));
    await act(async () => {});

    // The counts are reloaded after an upload or an invite; the service blinks.
    service.on("GET", "/me", () => jsonResponse(503, { error: "Service unavailable" }));
    await act(() => auth.refreshUser().then(() => undefined));

    expect(screen.getByTestId("user")).toHaveTextContent("user-ana");
    expect(screen.getByTestId("studio")).toHaveTextContent("m-harbour");
  });
});
