import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { UploadQueueItem } from "../lib/upload_types";
import { UploadProgressPanel } from "./upload_progress_panel";

const file = (i: number, status: UploadQueueItem["status"]): UploadQueueItem => ({
  id: `f${i}`,
  name: `IMG_${i}.jpg`,
  path: `/shots/IMG_${i}.jpg`,
  size: 1000,
  presignedUrl: "",
  contentType: "image/jpeg",
  status,
  bytesSent: status === "uploading" ? 500 : 0,
  attempts: 0,
  uploadType: "edited",
  uploadMethod: "single",
});

const noop = () => undefined;

/** The panel over these files, with one of them done or failed as the test has it. */
function panel(files: UploadQueueItem[], done: { completed: number; failed: number }) {
  return (
    <UploadProgressPanel
      files={files}
      stats={{
        total: files.length,
        ...done,
        uploading: 6,
        queued: files.length - 7,
        totalBytes: files.length * 1000,
        sentBytes: (3 + done.completed) * 1000,
      }}
      isComplete={false}
      isRetrying={false}
      onRetryAll={noop}
      onRetryFile={noop}
      onClear={noop}
      onDone={noop}
      onCancel={noop}
      onMinimize={noop}
    />
  );
}

function renderPanel(files: UploadQueueItem[]) {
  return render(panel(files, { completed: 0, failed: 1 }));
}

const rowNames = () =>
  screen.getAllByTestId("upload-row").map((row) => row.querySelector(".truncate")?.textContent);

describe("UploadProgressPanel with thousands of files", () => {
  it("puts only the rows in view of the list in the page, and the next ones as it scrolls", () => {
    const files = [
      file(0, "failed"),
      ...Array.from({ length: 2000 }, (_, i) => file(i + 1, i < 6 ? "uploading" : "queued")),
    ];
    renderPanel(files);
    expect(screen.getAllByTestId("failed-row")).toHaveLength(1);
    const first = rowNames();
    expect(first.length).toBeGreaterThan(8);
    expect(first.length).toBeLessThan(40);
    expect(first.slice(0, 2)).toEqual(["IMG_1.jpg", "IMG_2.jpg"]);
    expect(screen.getAllByTestId("upload-row")[0].textContent).toContain("50%");

    // The list is as tall as all the rows, so its scroll bar tells the truth.
    const list = screen.getByRole("list", { name: "Files" });
    const block = list.querySelector<HTMLLIElement>("li[style]");
    expect(block?.style.height).toBe(`${2000 * 38}px`);

    list.scrollTop = 1000 * 38;
    fireEvent.scroll(list);
    const later = rowNames();
    expect(later.length).toBeLessThan(40);
    expect(later).toContain("IMG_1001.jpg");
    expect(later).not.toContain("IMG_1.jpg");
  });
});

describe("UploadProgressPanel as files finish", () => {
  it("changes only the rows whose file changed when a finished file leaves the top of the list", () => {
    const files = Array.from({ length: 2000 }, (_, i) => file(i, i < 6 ? "uploading" : "queued"));
    const { rerender } = renderPanel(files);
    const list = screen.getByRole("list", { name: "Files" });
    const rowsBefore = screen.getAllByTestId("upload-row");
    const fillOf = (row: HTMLElement) => row.querySelector<HTMLElement>(".bg-nobra-primary");
    const firstWidth = fillOf(rowsBefore[0])?.style.width;
    const changes: MutationRecord[] = [];
    const observer = new MutationObserver((records) => changes.push(...records));
    observer.observe(list, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });

    // The first file is done and the next queued one starts: every row after it moves up one.
    const next = files.map((f, i) =>
      i === 0
        ? { ...f, status: "completed" as const, bytesSent: f.size }
        : i === 6
          ? { ...f, status: "uploading" as const }
          : f,
    );
    rerender(panel(next, { completed: 1, failed: 0 }));
    changes.push(...observer.takeRecords());
    observer.disconnect();

    const names = rowNames();
    expect(names.slice(0, 2)).toEqual(["IMG_1.jpg", "IMG_2.jpg"]);
    const rowOf = (node: Node) =>
      (node instanceof Element ? node : node.parentElement)?.closest('[data-testid="upload-row"]');
    // The rows that kept their file are untouched; only the file that started redraws, and the
    // row the finished file left, which now shows the file that came in at the bottom.
    const touched = new Set(
      changes.flatMap((c) => {
        const row = rowOf(c.target);
        return row ? [row.querySelector(".truncate")?.textContent] : [];
      }),
    );
    expect([...touched].sort()).toEqual(["IMG_6.jpg", names[names.length - 1]].sort());
    // No row was built: the one that left the top came back at the bottom.
    const rowsAfter = screen.getAllByTestId("upload-row");
    expect(rowsAfter).toHaveLength(rowsBefore.length);
    expect(rowsAfter.filter((row) => !rowsBefore.includes(row))).toEqual([]);
    expect(rowsAfter[rowsAfter.length - 1]).toBe(rowsBefore[0]);
    const reused = rowsAfter[rowsAfter.length - 1];
    expect(reused.textContent).toContain("Queued");
    // Its bar shows the new file's, empty, at once: not the finished file's sliding back.
    expect(firstWidth).toBe("50%");
    expect(fillOf(reused)?.style.width).toBe("0%");
    expect(fillOf(reused)?.className).not.toContain("transition");
  });
});

describe("UploadProgressPanel rows taken over by another file", () => {
  it("shows the file coming in at its own width at once, then moves its bar smoothly", () => {
    // More files in flight than rows in view, so the file coming in at the bottom is uploading.
    const files = Array.from({ length: 60 }, (_, i) =>
      i === 0 ? { ...file(i, "uploading"), bytesSent: 900 } : file(i, "uploading"),
    );
    const { rerender } = renderPanel(files);
    const fillOf = (row: HTMLElement) => row.querySelector<HTMLElement>(".bg-nobra-primary");
    const leaving = screen.getAllByTestId("upload-row")[0];
    expect(fillOf(leaving)?.style.width).toBe("90%");
    expect(fillOf(leaving)?.className).toContain("transition");

    const done = files.map((f, i) =>
      i === 0 ? { ...f, status: "completed" as const, bytesSent: f.size } : f,
    );
    rerender(panel(done, { completed: 1, failed: 0 }));
    const rows = screen.getAllByTestId("upload-row");
    expect(rows[rows.length - 1]).toBe(leaving);
    expect(leaving.textContent).toContain("50%");
    expect(fillOf(leaving)?.style.width).toBe("50%");
    expect(fillOf(leaving)?.className).not.toContain("transition");

    // Its next progress slides again.
    const incoming = leaving.querySelector(".truncate")?.textContent;
    const moved = done.map((f) => (f.name === incoming ? { ...f, bytesSent: 600 } : f));
    rerender(panel(moved, { completed: 1, failed: 0 }));
    expect(fillOf(leaving)?.style.width).toBe("60%");
    expect(fillOf(leaving)?.className).toContain("transition");
  });
});

describe("UploadProgressPanel under small progress steps", () => {
  it("leaves a row alone until its file moved by a whole percent", () => {
    const files = Array.from({ length: 20 }, (_, i) => ({
      ...file(i, i < 6 ? "uploading" : "queued"),
      size: 100_000,
      bytesSent: i < 6 ? 50_000 : 0,
    }));
    const { rerender } = renderPanel(files);
    const list = screen.getByRole("list", { name: "Files" });
    const observer = new MutationObserver(() => undefined);
    observer.observe(list, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    const step = (bytes: number) => files.map((f, i) => (i === 0 ? { ...f, bytesSent: bytes } : f));

    rerender(panel(step(50_400), { completed: 0, failed: 0 }));
    expect(observer.takeRecords()).toEqual([]);
    rerender(panel(step(51_000), { completed: 0, failed: 0 }));
    expect(observer.takeRecords().length).toBeGreaterThan(0);
    const row = screen.getAllByTestId("upload-row")[0];
    expect(row.textContent).toContain("51%");
    expect(row.querySelector<HTMLElement>(".bg-nobra-primary")?.style.width).toBe("51%");
    observer.disconnect();
  });
});
