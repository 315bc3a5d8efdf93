import {
  CHECK_FAILED_TEXT,
  DOWNLOAD_FAILED_TEXT,
  canCheck,
  canDownload,
  downloadPercent,
  downloadProgressText,
  formatDownloadSize,
  initialUpdaterState,
  releaseNotesFor,
  stripVersionPrefix,
  updaterDialog,
  updaterReducer,
  visibleStatus,
  type UpdaterEvent,
  type UpdaterState,
} from "./app_updater";

const run = (events: UpdaterEvent[], from: UpdaterState = initialUpdaterState) =>
  events.reduce(updaterReducer, from);

const found: UpdaterEvent = {
  type: "check-found",
  version: "0.6.0",
  currentVersion: "0.5.3",
  body: "Faster uploads",
};
const started: UpdaterEvent = { type: "check-started" };
const downloadEvents = (...events: UpdaterEvent[]) => [started, found, ...events];
const progress = (chunkLength: number): UpdaterEvent => ({
  type: "download-event",
  event: { event: "Progress", data: { chunkLength } },
});
const sized = (contentLength: number | null): UpdaterEvent => ({
  type: "download-event",
  event: { event: "Started", data: { contentLength } },
});
const finished: UpdaterEvent = { type: "download-event", event: { event: "Finished" } };

describe("updater state machine", () => {
  it.each<[string, UpdaterEvent[], Partial<UpdaterState>]>([
    [
      "an automatic check that finds nothing",
      [started, { type: "check-empty", manual: false }],
      { status: "idle", justConfirmedLatest: false },
    ],
    [
      "a manual check that finds nothing",
      [started, { type: "check-empty", manual: true }],
      { status: "idle", justConfirmedLatest: true },
    ],
    [
      "a new check after a confirmed one",
      [started, { type: "check-empty", manual: true }, started],
      { status: "checking", justConfirmedLatest: false },
    ],
    [
      "a failed check",
      [started, { type: "check-failed", message: "offline" }],
      { status: "idle", error: "offline" },
    ],
    [
      "a failed check without a message",
      [started, { type: "check-failed", message: "" }],
      { status: "idle", error: CHECK_FAILED_TEXT },
    ],
    [
      "a successful check after a failed one",
      [
        started,
        { type: "check-failed", message: "offline" },
        started,
        { type: "check-empty", manual: false },
      ],
      { status: "idle", error: null },
    ],
    [
      "a found update",
      [started, found],
      { status: "available", version: "0.6.0", currentVersion: "0.5.3", body: "Faster uploads" },
    ],
    [
      "a download of known size",
      downloadEvents({ type: "download-started" }, sized(2000), progress(500), progress(700)),
      { status: "downloading", downloadedBytes: 1200, totalBytes: 2000 },
    ],
    [
      "a finished download",
      downloadEvents({ type: "download-started" }, sized(null), progress(10), finished),
      { status: "ready", downloadedBytes: 10, totalBytes: null },
    ],
    [
      "a failed download and a late progress event",
      downloadEvents(
        { type: "download-started" },
        { type: "download-failed", message: "" },
        progress(5),
      ),
      { status: "error", error: DOWNLOAD_FAILED_TEXT, downloadedBytes: 0 },
    ],
    [
      "the shell's version after the check's",
      [started, found, { type: "running-version", version: "v0.5.3" }],
      { currentVersion: "0.5.3" },
    ],
  ])("%s", (_name, events, expected) => {
    expect(run(events)).toMatchObject(expected);
  });

  it("puts off an offer with Later, and brings it back only with a new find", () => {
    const dismissed = run([started, found, { type: "dismiss" }]);
    expect(dismissed.status).toBe("available");
    expect(visibleStatus(dismissed)).toBe("idle");
    expect(updaterDialog(dismissed)).toBeNull();
    expect(updaterDialog(run([found], dismissed))).toBe("available");
  });

  it("hides the ready dialog after Later while the status stays ready", () => {
    const ready = run(downloadEvents({ type: "download-started" }, finished));
    expect(updaterDialog(ready)).toBe("ready");
    const later = run([{ type: "dismiss" }], ready);
    expect(visibleStatus(later)).toBe("ready");
    expect(updaterDialog(later)).toBeNull();
  });

  it("downloads a put-off offer with its dialogs showing again", () => {
    const state = run(downloadEvents({ type: "dismiss" }, { type: "download-started" }));
    expect(updaterDialog(state)).toBe("downloading");
    expect(updaterDialog(run([finished], state))).toBe("ready");
  });

  it.each<[string, UpdaterEvent[], string | null]>([
    ["idle with notes", [], "release-notes"],
    ["checking with notes", [started], null],
    ["an offer over notes", [started, found], "available"],
    ["an offer put off, with notes", [started, found, { type: "dismiss" }], "release-notes"],
    ["notes closed", [{ type: "release-notes-closed" }], null],
    [
      "a failed download over notes",
      downloadEvents({ type: "download-started" }, { type: "download-failed", message: "x" }),
      "failed",
    ],
    [
      "an install failing after Finished",
      downloadEvents({ type: "download-started" }, finished, {
        type: "download-failed",
        message: "x",
      }),
      "failed",
    ],
    [
      "a check after a closed failure that finds nothing",
      downloadEvents(
        { type: "download-started" },
        { type: "download-failed", message: "x" },
        { type: "dismiss" },
        started,
        { type: "check-empty", manual: false },
      ),
      "release-notes",
    ],
    [
      "a failed download closed",
      downloadEvents(
        { type: "download-started" },
        { type: "download-failed", message: "x" },
        { type: "dismiss" },
      ),
      null,
    ],
    [
      "an offer found again after a closed failure",
      downloadEvents(
        { type: "download-started" },
        { type: "download-failed", message: "x" },
        { type: "dismiss" },
        started,
        found,
      ),
      "available",
    ],
  ])("draws the right dialog: %s", (_name, events, dialog) => {
    const withNotes = run([{ type: "release-notes", notes: "New things" }]);
    expect(updaterDialog(run(events, withNotes))).toBe(dialog);
  });

  it.each([
    ["idle", [], false, true, false],
    ["pending update", [started, found], true, false, true],
    ["downloading", downloadEvents({ type: "download-started" }), true, false, false],
    ["ready", downloadEvents({ type: "download-started" }, finished), true, false, false],
    [
      "failed download",
      downloadEvents({ type: "download-started" }, { type: "download-failed", message: "x" }),
      true,
      false,
      true,
    ],
    [
      "failed download, its update let go",
      downloadEvents({ type: "download-started" }, { type: "download-failed", message: "x" }),
      false,
      true,
      false,
    ],
  ] as const)("%s: check %s, download %s", (_name, events, pending, check, download) => {
    const state = run([...events]);
    expect(canCheck(state, pending)).toBe(check);
    expect(canDownload(state, pending)).toBe(download);
  });
});

describe("updater texts", () => {
  it.each([
    ["v0.5.3", "0.5.3"],
    [" V1.2.0 ", "1.2.0"],
    ["0.5.3", "0.5.3"],
    ["vv1", "v1"],
  ])("strips %j to %j", (text, expected) => {
    expect(stripVersionPrefix(text)).toBe(expected);
  });

  it.each([
    [0, "0 KB"],
    [1_536, "2 KB"],
    [1_048_575, "1024 KB"],
    [1_048_576, "1.0 MB"],
    [5_767_168, "5.5 MB"],
  ])("writes %s bytes as %j", (bytes, expected) => {
    expect(formatDownloadSize(bytes)).toBe(expected);
  });

  it.each([
    [1_048_576, 2_097_152, 50, "1.0 MB of 2.0 MB"],
    [3_000, 2_000, 100, "3 KB of 2 KB"],
    [1_048_576, null, 40, "1.0 MB"],
    [0, 0, 40, "0 KB"],
  ])("shows %s of %s as %s %% and %j", (downloaded, total, percent, text) => {
    expect(downloadPercent(downloaded, total)).toBe(percent);
    expect(downloadProgressText(downloaded, total)).toBe(text);
  });

  it.each([
    [{ version: "v0.5.3", notes: "  Fixes\n" }, "0.5.3", "Fixes"],
    [{ version: "0.5.3", notes: "Fixes" }, "v0.5.3", "Fixes"],
    [{ version: "0.6.0", notes: "Fixes" }, "0.5.3", null],
    [{ version: "0.5.3", notes: "   " }, "0.5.3", null],
    [{ version: null, notes: "Fixes" }, "0.5.3", null],
    [null, "0.5.3", null],
  ])("takes the notes of %j for %s: %j", (manifest, running, expected) => {
    expect(releaseNotesFor(manifest, running)).toBe(expected);
  });
});
