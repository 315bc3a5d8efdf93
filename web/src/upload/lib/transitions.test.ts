// The manager's decisions, as tables: restore after a restart, completion of a run, one item of
// a re-presign, and the end of a retry.
import { EMPTY_SESSION, type EngineSession } from "./engine_state";
import type { UploadSessionParams } from "./session_record";
import {
  ALL_URLS_FAILED_STATUS,
  NO_NEW_URL_TEXT,
  SESSION_EXPIRED_STATUS,
  beginRetryTransition,
  completionTransition,
  finishRetryTransition,
  represignedItem,
  restoreTransition,
  type EngineEffect,
} from "./transitions";
import { queueItem } from "./testing";
import type { UploadQueueItem } from "./upload_types";

const item = (name: string, extra: Partial<UploadQueueItem> = {}) =>
  queueItem(name, {
    originalPath: `/shots/${name}`,
    storageKey: `ev1/${name}`,
    status: "completed",
    bytesSent: 1000,
    ...extra,
  });

const types = (effects: EngineEffect[]) => effects.map((e) => e.type);

const record: UploadSessionParams = {
  params: { uploadId: "up-1", uploadType: "edited", eventId: "ev1", fileCount: 2 },
  presignContext: { uploadType: "edited", eventId: "ev1" },
  sourceFiles: {},
};
const journal = {
  context: { uploadType: "edited" as const, eventId: "ev9" },
  sources: { "a.jpg": { path: "/shots/a.jpg", size: 1000 } },
  fileCount: 5,
};

describe("restoreTransition", () => {
  it.each([
    ["an empty queue", [], record, null, [], undefined],
    [
      "unfinished items with a session record",
      [item("a.jpg", { status: "queued" })],
      record,
      null,
      ["setState", "markStored", "skipInGallery", "recoverStaleUrls", "startOrFinish", "setState"],
      2,
    ],
    [
      "unfinished items with only the journal",
      [item("a.jpg", { status: "uploading" })],
      null,
      journal,
      ["setState", "markStored", "skipInGallery", "recoverStaleUrls", "startOrFinish", "setState"],
      5,
    ],
    [
      "unfinished items with neither",
      [item("a.jpg", { status: "queued" })],
      null,
      null,
      ["log", "cancelQueue", "clearSessionRecord"],
      undefined,
    ],
    [
      "settled items",
      [item("a.jpg"), item("b.jpg", { status: "failed" })],
      record,
      null,
      ["setState"],
      undefined,
    ],
  ] as const)("%s", (_label, items, stored, fromJournal, effects, totalFiles) => {
    const next = restoreTransition({ items, stored, journal: fromJournal });
    expect(types(next.effects)).toEqual(effects);
    const first = next.effects[0];
    if (totalFiles !== undefined && first.type === "setState") {
      expect(first.patch).toMatchObject({ isUploading: true, sessionTotalFiles: totalFiles });
    }
  });

  it("takes the journal's context and sources when the session record is missing", () => {
    const next = restoreTransition({
      items: [item("a.jpg", { status: "queued", originalPath: "/tmp/nobra_uploads/a_1.jpg" })],
      stored: null,
      journal,
    });
    expect(next.session).toMatchObject({
      params: null,
      presignContext: journal.context,
      sourceFiles: journal.sources,
    });
  });

  it("is complete only when every settled item completed", () => {
    const done = restoreTransition({ items: [item("a.jpg")], stored: null, journal: null });
    const failed = restoreTransition({
      items: [item("a.jpg", { status: "failed" })],
      stored: null,
      journal: null,
    });
    expect(done.effects[0]).toMatchObject({ patch: { isComplete: true } });
    expect(failed.effects[0]).toMatchObject({ patch: { isComplete: false } });
  });
});

describe("completionTransition", () => {
  const session: EngineSession = {
    ...EMPTY_SESSION,
    params: record.params,
    presignContext: record.presignContext,
    tempPaths: [
      "/tmp/nobra_uploads/a_1.jpg",
      "/tmp/nobra_uploads/b_2.jpg",
      "/tmp/nobra_uploads/x_3.jpg",
    ],
  };
  const copyA = item("a.jpg", { path: "/tmp/nobra_uploads/a_1.jpg" });
  const failedB = item("b.jpg", { path: "/tmp/nobra_uploads/b_2.jpg", status: "failed" });

  it.each([
    ["a cleared run", { ...session, cancelled: true }, [copyA], 0, false, []],
    ["a run short of its journal", session, [copyA], 1, false, ["log", "recoverJournal"]],
    ["a run still short after its recovery", session, [copyA], 1, true, ["log", "setState"]],
    [
      "a run that completed",
      session,
      [copyA],
      0,
      false,
      [
        "completeUpload",
        "makeRenditions",
        "removeTempFiles",
        "setState",
        "clearSessionRecord",
        "settleJournal",
      ],
    ],
    [
      "a run with a failed file",
      session,
      [copyA, failedB],
      0,
      false,
      ["completeUpload", "makeRenditions", "setState", "writeSessionRecord", "settleJournal"],
    ],
    [
      "a run that went all multipart",
      session,
      [item("big.tif", { uploadMethod: "multipart" })],
      0,
      false,
      ["makeRenditions", "removeTempFiles", "setState", "clearSessionRecord", "settleJournal"],
    ],
  ] as const)("%s", (_label, from, files, unsettled, recoveryTried, effects) => {
    const next = completionTransition({ session: from, files, unsettled, recoveryTried });
    expect(types(next.effects)).toEqual(effects);
  });

  it("hands a review copy to the renditions and keeps a failed file's copy for its retry", () => {
    const next = completionTransition({
      session,
      files: [copyA, failedB],
      unsettled: 0,
      recoveryTried: false,
    });
    expect(next.effects.find((e) => e.type === "makeRenditions")).toMatchObject({
      candidates: [{ storageKey: "ev1/a.jpg", source: "/tmp/nobra_uploads/a_1.jpg" }],
      handed: ["/tmp/nobra_uploads/a_1.jpg"],
    });
    expect(next.session?.tempPaths).toEqual([
      "/tmp/nobra_uploads/b_2.jpg",
      "/tmp/nobra_uploads/x_3.jpg",
    ]);
    expect(next.effects.find((e) => e.type === "completeUpload")).toMatchObject({
      body: { completed_files: ["ev1/a.jpg"], failed_files: ["ev1/b.jpg"], file_count: 2 },
    });
    expect(next.effects.find((e) => e.type === "settleJournal")).toEqual({
      type: "settleJournal",
      finished: false,
    });
  });
});

describe("represignedItem", () => {
  it.each([
    ["stored already", { already_uploaded: true }, { status: "completed", bytesSent: 1000 }, true],
    [
      "a new address",
      { presigned_url: "http://new", storage_key: "ev1/new" },
      {
        status: "queued",
        presignedUrl: "http://new",
        storageKey: "ev1/new",
        sessionUploadId: "up-2",
        attempts: 0,
      },
      true,
    ],
    [
      "no answer",
      undefined,
      { status: "failed", error: NO_NEW_URL_TEXT, failureKind: "address" },
      false,
    ],
    ["an answer without address", { storage_key: "k" }, { status: "failed" }, false],
  ] as const)("%s", (_label, answer, patch, settled) => {
    const next = represignedItem(
      { size: 1000 },
      answer && { presigned_url: "", storage_key: "", ...answer },
      "up-2",
    );
    expect(next.patch).toMatchObject(patch);
    expect(next.settled).toBe(settled);
  });
});

describe("retry transitions", () => {
  it.each([
    [true, { isUploading: true, isComplete: false, preparingStatus: "Re-preparing file..." }],
    [false, { preparingStatus: SESSION_EXPIRED_STATUS }],
  ])("begins with a session: %s", (hasSession, patch) => {
    expect(beginRetryTransition(hasSession, "Re-preparing file...").effects).toEqual([
      { type: "setState", patch },
    ]);
  });

  it.each([
    [true, true, [], { isUploading: true, preparingStatus: null }],
    [
      false,
      true,
      ["startOrFinish"],
      { isUploading: false, preparingStatus: ALL_URLS_FAILED_STATUS },
    ],
    [false, false, ["startOrFinish"], { isUploading: false, preparingStatus: null }],
  ] as const)("ends with pending %s, still failed %s", (pending, stillFailed, first, patch) => {
    const next = finishRetryTransition({
      pending,
      stillFailed,
      failedText: ALL_URLS_FAILED_STATUS,
    });
    expect(types(next.effects)).toEqual([...first, "setState"]);
    expect(next.effects.at(-1)).toMatchObject({ patch: { ...patch, isComplete: false } });
  });
});
