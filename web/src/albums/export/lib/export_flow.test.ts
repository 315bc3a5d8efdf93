import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { photoIndex } from "../../model";
import { runExportFlow, type ExportFlowDeps } from "./export_flow";
import type { ExportResult } from "./export_run";

const doc = editorDocument(1);
const result = {
  folder: "/x/Ada — Album",
  pageCount: 4,
  summary: "4 sheet sides…",
} as ExportResult;
const later = <T>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 2));

function deps(overrides: Partial<ExportFlowDeps> = {}) {
  const log: string[] = [];
  const all: ExportFlowDeps = {
    chooseFolder: () => later("/x"),
    exportAlbum: async (options) => {
      log.push(`export to ${options.destinationFolder} as ${options.layout} ${options.format}`);
      options.onProgress?.({ current: 1, total: 4, message: "Rendering Cover wrap…" });
      return later(result);
    },
    setBusy: (text) => log.push(`busy ${text}`),
    showToast: (message, tone) => log.push(`${tone} ${message}`),
    emitExported: async (payload) => void log.push(`emit ${JSON.stringify(payload)}`),
    saveDraft: async () => {
      await later(null);
      log.push("saved");
    },
    recordOutcome: async (booking, album) => void log.push(`outcome ${booking}/${album}`),
    ...overrides,
  };
  return { all, log };
}

const start = (d: ExportFlowDeps) =>
  runExportFlow(doc, photoIndex(doc.photos), { layout: "spreads", format: "pdf" }, d);

describe("starting an export", () => {
  it("tells the other windows, shows the summary, saves the draft and only then sends the outcome", async () => {
    const { all, log } = deps();
    await expect(start(all)).resolves.toBe("exported");
    expect(log).toEqual([
      "busy Preparing export…",
      "export to /x as spreads pdf",
      "busy Rendering Cover wrap… (1/4)",
      'emit {"sessionId":"session-1","bookingId":"booking-1","folder":"/x/Ada — Album","pageCount":4}',
      "success 4 sheet sides…",
      "saved",
      "outcome booking-1/album-1",
      "busy null",
    ]);
  });

  it("ignores a failed save or outcome after the files are written", async () => {
    const { all, log } = deps({
      saveDraft: () => Promise.reject(new Error("offline")),
      recordOutcome: () => Promise.reject(new Error("offline")),
    });
    await expect(start(all)).resolves.toBe("exported");
    expect(log).not.toContain("error offline");
  });

  it("does nothing more when no folder is chosen", async () => {
    const { all, log } = deps({ chooseFolder: () => later(null) });
    await expect(start(all)).resolves.toBe("cancelled");
    expect(log).toEqual([]);
  });

  it.each([
    [
      "its message",
      new Error("Failed to write file: No space left on device (os error 28)"),
      "error Failed to write file: No space left on device (os error 28)",
    ],
    [
      "the shell's text",
      "Request failed for 'https://x': HTTP 404 Not Found",
      "error Request failed for 'https://x': HTTP 404 Not Found",
    ],
    ["“Export failed” without one", new Error(""), "error Export failed"],
  ])("shows %s on failure, ends busy and neither saves nor reports", async (_, failure, toast) => {
    const { all, log } = deps({ exportAlbum: () => Promise.reject(failure) });
    await expect(start(all)).resolves.toBe("failed");
    expect(log).toEqual(["busy Preparing export…", toast, "busy null"]);
  });
});
