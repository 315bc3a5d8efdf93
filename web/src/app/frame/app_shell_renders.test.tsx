// How often the frame itself draws: typing in a screen's own field must not redraw it.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { FakeShell } from "../../lib/native/testing";
import { saveAuthTokens } from "../../lib";
import { jsonResponse, tokenExpiringIn } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { installMainWindowFakes } from "../lib/testing";
import { preloadSignedInApp } from "../App";
import "../root/signed_in_app";
import "../../galleries";
import { UploadManager, type UploadManagerState, type UploadQueueItem } from "../../upload";

// The frame calls the dock badge hook once per drawing: counting its calls counts the frame's.
const frameDraws = vi.hoisted(() => ({ count: 0 }));
vi.mock("../palette/use_dock_badge", async (importOriginal) => {
  const actual = await importOriginal<typeof import("../palette/use_dock_badge")>();
  return {
    ...actual,
    useDockBadge: (count: number) => {
      frameDraws.count += 1;
      return actual.useDockBadge(count);
    },
  };
});

const GROUPS = Array.from({ length: 6 }, (_, i) => ({
  booking: { id: `b${i}`, name: `Booking ${i}`, client_name: `Client ${i}`, is_shared: false },
  events: [{ id: `e${i}`, name: `Gallery ${i}`, status: "pending", updated_at: "2026-01-02" }],
}));

let shell: FakeShell;

beforeAll(async () => {
  await preloadSignedInApp();
});

beforeEach(() => {
  const fakes = installMainWindowFakes({
    _id: "user-ana",
    name: "Ana Reyes",
    onboardingCompleted: true,
  });
  shell = fakes.shell;
  fakes.service.on("GET", "/selections", () =>
    jsonResponse(200, { total: GROUPS.length, has_more: false, items: GROUPS }),
  );
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

/** Puts a progress notice through the window's manager as the upload engine would. */
function noticeFrom(manager: UploadManager) {
  const reachable = manager as unknown as { state: UploadManagerState; listeners: Set<() => void> };
  return (bytesSent: number) => {
    const file = { id: "f1", name: "a.jpg", size: 1000, status: "uploading", bytesSent };
    reachable.state = {
      ...reachable.state,
      isUploading: true,
      files: [file as UploadQueueItem],
      stats: {
        ...reachable.state.stats,
        total: 1,
        uploading: 1,
        totalBytes: 1000,
        sentBytes: bytesSent,
      },
      sessionTotalFiles: 1,
      sessionTotalBytes: 1000,
    };
    for (const listener of [...reachable.listeners]) listener();
  };
}

describe("the frame's drawings", () => {
  it("stay put while the gallery search is typed; only the galleries screen follows", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-selections"));
    await waitFor(() => expect(screen.getAllByTestId("gallery-card")).toHaveLength(GROUPS.length));
    const search = screen.getByLabelText("Search galleries");

    const before = frameDraws.count;
    act(() => {
      for (const text of ["B", "Bo", "Boo", "Book"])
        fireEvent.change(search, { target: { value: text } });
    });
    expect(search).toHaveValue("Book");
    expect(frameDraws.count).toBe(before);
    // Clearing shows every gallery again without the frame either.
    act(() => void fireEvent.click(screen.getByLabelText("Clear search")));
    expect(search).toHaveValue("");
    expect(frameDraws.count).toBe(before);
  });

  it("stay put through an upload's progress notices; the panel follows them", async () => {
    const mounted = vi.spyOn(UploadManager.prototype, "mount");
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-selections"));
    await waitFor(() => expect(screen.getAllByTestId("gallery-card")).toHaveLength(GROUPS.length));
    const notice = noticeFrom(mounted.mock.contexts[0] as UploadManager);

    // The run starting shows the panel: that one the frame draws.
    act(() => notice(100));
    expect(await screen.findByTestId("upload-percent")).toHaveTextContent("10%");
    const before = frameDraws.count;
    for (const sent of [200, 300, 400, 500]) {
      act(() => notice(sent));
      expect(screen.getByTestId("upload-percent")).toHaveTextContent(`${sent / 10}%`);
    }
    expect(frameDraws.count).toBe(before);
  });
});
