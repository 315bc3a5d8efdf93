import { openAlbumEditor, saveEditedAlbumDocument } from "./editor_handoff";
import {
  albumEditorSessionKey,
  readAlbumEditorSession,
  saveAlbumEditorSession,
  waitForAlbumEditorSession,
} from "./editor_session";
import {
  FOCUS_ACK_EVENT,
  FOCUS_REQUEST_EVENT,
  focusAlbumEditorWindow,
  isOpenAlbumShortcut,
  requestAlbumEditorFocus,
  resolveFocusSpreadId,
} from "./editor_window";
import { setAlbumHistoryUser } from "./history_store";
import type { AlbumSetup } from "./types";
import { installFakeShell, type FakeShell } from "../native/testing";

const setup: AlbumSetup = {
  preset: "custom",
  customWidthIn: 10,
  customHeightIn: 10,
  maxPages: 20,
  preferSpreads: true,
  style: "classic",
  fileType: "edited",
};

describe("album editor window", () => {
  let shell: FakeShell;
  let openWindows: string[];
  let minimized: boolean;

  beforeEach(() => {
    shell = installFakeShell();
    openWindows = ["main"];
    minimized = false;
    shell.handle("window.list", () => openWindows);
    shell.handle("window.close", (a) => {
      openWindows = openWindows.filter((label) => label !== a.label);
    });
    shell.handle("window.create", (a) => void openWindows.push(String(a.label)));
    shell.handle("window.is_minimized", () => minimized);
    for (const op of ["unminimize", "show", "set_focus"]) shell.handle(`window.${op}`, () => null);
  });
  afterEach(() => {
    vi.useRealTimers();
    shell.restore();
  });

  const ops = () => shell.calls.map((c) => c.cmd).filter((cmd) => cmd.startsWith("window."));

  it("answers false at once, emitting nothing, when no editor is open", async () => {
    expect(await requestAlbumEditorFocus({ albumId: "a1" })).toBe(false);
    expect(shell.emitted).toHaveLength(0);
  });

  it("answers false when the window lookup fails", async () => {
    shell.handle("window.list", () => {
      throw "shell gone";
    });
    expect(await requestAlbumEditorFocus({ albumId: "a1" })).toBe(false);
  });

  it("answers false after 700 ms when the editor does not answer", async () => {
    vi.useFakeTimers();
    openWindows.push("album-editor");
    let done = false;
    const answer = requestAlbumEditorFocus({ albumId: "a1" }).then((v) => {
      done = true;
      return v;
    });
    await vi.advanceTimersByTimeAsync(699);
    expect(done).toBe(false);
    expect(shell.emitted.map((e) => e.event)).toEqual([FOCUS_REQUEST_EVENT]);
    await vi.advanceTimersByTimeAsync(1);
    expect(await answer).toBe(false);
    expect(ops()).not.toContain("window.set_focus");
  });

  it.each([
    ["shows the album", true],
    ["holds another album", false],
  ])("follows the editor's answer when it %s", async (_label, handled) => {
    openWindows.push("album-editor");
    minimized = true;
    shell.handle("event.emit", (a) => {
      const request = a.payload as { requestId: string; albumId: string };
      expect(a.event).toBe(FOCUS_REQUEST_EVENT);
      expect(request).toMatchObject({ albumId: "a1", spreadKey: "cover" });
      // An answer to somebody else's request first, then ours.
      queueMicrotask(() => {
        shell.fire(FOCUS_ACK_EVENT, { requestId: "other", handled: !handled });
        shell.fire(FOCUS_ACK_EVENT, { requestId: request.requestId, handled });
      });
      return null;
    });
    expect(await requestAlbumEditorFocus({ albumId: "a1", spreadKey: "cover" })).toBe(handled);
    expect(ops().includes("window.unminimize")).toBe(handled);
    expect(ops().includes("window.set_focus")).toBe(handled);
  });

  it("restores, shows and focuses a minimised editor; false without one", async () => {
    expect(await focusAlbumEditorWindow()).toBe(false);
    openWindows.push("album-editor");
    minimized = true;
    expect(await focusAlbumEditorWindow()).toBe(true);
    expect(ops().slice(-4)).toEqual([
      "window.is_minimized",
      "window.unminimize",
      "window.show",
      "window.set_focus",
    ]);
  });

  it.each([
    [{ key: "A", metaKey: true, ctrlKey: false, shiftKey: true, altKey: false }, true],
    [{ key: "A", metaKey: false, ctrlKey: true, shiftKey: true, altKey: false }, true],
    [{ key: "a", metaKey: true, ctrlKey: false, shiftKey: true, altKey: true }, false],
    [{ key: "a", metaKey: false, ctrlKey: true, shiftKey: false, altKey: false }, false],
    [{ key: "b", metaKey: false, ctrlKey: true, shiftKey: true, altKey: false }, false],
  ])("isOpenAlbumShortcut(%j) is %s", (event, expected) => {
    expect(isOpenAlbumShortcut(event)).toBe(expected);
  });

  const spreads = [
    { id: "back", isCover: true, pageRole: "back-cover" },
    { id: "s1" },
    { id: "front", isCover: true, pageRole: null },
  ];
  it.each([
    [spreads, { spreadKey: "cover" }, "front"],
    [spreads.slice(0, 2), { spreadKey: "cover" }, null],
    [spreads, { spreadKey: "s1" }, "s1"],
    [spreads, { spreadKey: "gone" }, null],
    [spreads, {}, null],
  ])("resolveFocusSpreadId %#", (list, target, expected) => {
    expect(resolveFocusSpreadId(list, target)).toBe(expected);
  });

  describe("session hand-off", () => {
    const args = {
      bookingId: "b1",
      albumId: "a1",
      clientName: "",
      setup,
      selectedPhotoIds: ["p1"],
      pickerPhotos: [],
    };

    it("writes the session, then replaces the open editor window with one on it", async () => {
      setAlbumHistoryUser("u1");
      openWindows.push("album-editor");
      await openAlbumEditor({ ...args, sessionId: "s1" });
      expect(await readAlbumEditorSession("s1")).toMatchObject({ userId: "u1", bookingId: "b1" });
      expect(ops()).toContain("window.close");
      const create = shell.calls.find((c) => c.cmd === "window.create")!;
      expect(create.args).toMatchObject({
        label: "album-editor",
        options: {
          url: "http://localhost:3000/#/album-editor?sessionId=s1",
          title: "Album — Album",
          width: 1280,
          height: 860,
          minWidth: 960,
          minHeight: 640,
        },
      });
    });

    it("fails when the saved file never holds the session", async () => {
      vi.useFakeTimers();
      shell.handle("store.read_saved", () => null);
      const opening = expect(openAlbumEditor(args)).rejects.toThrow(
        "Failed to save editor session",
      );
      await vi.advanceTimersByTimeAsync(10 * 50);
      await opening;
      expect(ops()).not.toContain("window.create");
    });

    it("gives up waiting after 20 reads", async () => {
      vi.useFakeTimers();
      let reads = 0;
      shell.handle("store.read_saved", () => void reads++);
      const waiting = waitForAlbumEditorSession("never");
      await vi.advanceTimersByTimeAsync(20 * 100);
      expect(await waiting).toBeNull();
      expect(reads).toBe(20);
    });

    it("stores an edited document in its session, or makes the session from it", async () => {
      await saveAlbumEditorSession({ ...args, sessionId: "s1", createdAt: 1 });
      await saveEditedAlbumDocument({ sessionId: "s1", title: "v2" });
      expect(await readAlbumEditorSession("s1")).toMatchObject({
        bookingId: "b1",
        document: { title: "v2" },
      });
      await saveEditedAlbumDocument({
        sessionId: "s2",
        bookingId: "b9",
        albumSize: { preset: "10x8", width_in: 10, height_in: 8 },
        pageBudget: { max_pages: 30 },
        style: "modern",
        selectedPhotoIds: ["x"],
      });
      expect(shell.stores.get("nobra-data.json")?.get(albumEditorSessionKey("s2"))).toMatchObject({
        bookingId: "b9",
        setup: { preset: "10x8", customWidthIn: 10, maxPages: 30, style: "modern" },
        selectedPhotoIds: ["x"],
      });
    });
  });
});
