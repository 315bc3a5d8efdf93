import { act, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import type { DownloadItem, DownloadSummary } from "../../../lib";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { ToastProvider } from "../toast/toast_provider";
import { DownloadsProvider, useDownloads, type DownloadsApi } from "./downloads_provider";

const ITEMS: DownloadItem[] = [
  { url: "http://127.0.0.1:47800/files/a.jpg", file_name: "a.jpg" },
  { url: "http://127.0.0.1:47800/files/b.jpg", file_name: "b.jpg" },
  { url: "http://127.0.0.1:47800/files/c.jpg", file_name: "c.jpg" },
];

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>
    <DownloadsProvider>{children}</DownloadsProvider>
  </ToastProvider>
);

let shell: FakeShell;
let folder: string | null;
/** Ends the running job with this answer (or failure). */
let answer: (summary: DownloadSummary | { error: unknown }) => void;

beforeEach(() => {
  shell = installFakeShell();
  folder = "/home/ana/Pictures/Wedding";
  answer = () => {};
  shell.handle("open_folder_dialog", () => folder);
  shell.handle(
    "download_files",
    () =>
      new Promise((resolve, reject) => {
        answer = (outcome) => ("error" in outcome ? reject(outcome.error) : resolve(outcome));
      }),
  );
  shell.handle("cancel_download", () => null);
});
afterEach(() => shell.restore());

const callsOf = (cmd: string) => shell.calls.filter((c) => c.cmd === cmd);
const card = () => screen.queryByTestId("download-progress-card");
const toast = (text: string) => screen.getByText(text).closest("div") as HTMLElement;
const isErrorToast = (element: HTMLElement) => element.querySelector(".text-nobra-red") !== null;

function renderDownloads(): { current: DownloadsApi } {
  return renderHook(() => useDownloads(), { wrapper }).result;
}

/** Starts a job and waits until the native job runs. */
async function startJob(api: { current: DownloadsApi }, items = ITEMS, skipped = 0) {
  let done!: Promise<void>;
  act(() => {
    done = api.current.startDownload(items, { skipped });
  });
  await waitFor(() => expect(callsOf("download_files")).toHaveLength(1));
  await waitFor(() => expect(card()).not.toBeNull());
  // Wrapped, so that awaiting this function does not wait for the job itself.
  return { done };
}

describe("DownloadsProvider", () => {
  it("runs one job into the chosen folder with its progress and a summary toast", async () => {
    const api = renderDownloads();
    const { done } = await startJob(api, ITEMS, 1);
    const [{ args }] = callsOf("download_files");
    expect(args).toEqual({ jobId: expect.any(String), destDir: folder, items: ITEMS });
    expect(api.current.isDownloading).toBe(true);
    expect(card()).toHaveTextContent("Downloading 0 of 3");

    act(() => shell.fire("download-progress", { job_id: args.jobId, completed: 2, total: 3 }));
    expect(card()).toHaveTextContent("Downloading 2 of 3");
    const bar = screen.getByRole("progressbar");
    expect(bar).toHaveAttribute("aria-valuenow", "2");
    expect(bar).toHaveAttribute("aria-valuemax", "3");
    expect((bar.firstElementChild as HTMLElement).style.width).toBe("67%");

    act(() => shell.fire("download-progress", { job_id: "other-window", completed: 9, total: 9 }));
    expect(card()).toHaveTextContent("Downloading 2 of 3");

    await act(async () => {
      answer({ saved: 3, failed: [], cancelled: false });
      await done;
    });
    expect(card()).toBeNull();
    expect(api.current.isDownloading).toBe(false);
    const message = toast("Saved 3 files. 1 video still processing, skipped");
    expect(isErrorToast(message)).toBe(false);
  });

  it("refuses a second job while one runs", async () => {
    const api = renderDownloads();
    const { done } = await startJob(api);
    await act(() => api.current.startDownload(ITEMS));
    expect(screen.getByText("Wait for the current download to finish")).toBeInTheDocument();
    expect(callsOf("open_folder_dialog")).toHaveLength(1);
    await act(async () => {
      answer({ saved: 3, failed: [], cancelled: false });
      await done;
    });
  });

  it("opens one folder panel for two quick clicks", async () => {
    let pick: (path: string | null) => void = () => {};
    shell.handle("open_folder_dialog", () => new Promise((resolve) => (pick = resolve)));
    const api = renderDownloads();
    let first!: Promise<void>;
    act(() => {
      first = api.current.startDownload(ITEMS);
    });
    await act(() => api.current.startDownload(ITEMS));
    expect(callsOf("open_folder_dialog")).toHaveLength(1);
    await act(async () => pick(null));
    await act(() => first);
    expect(callsOf("download_files")).toHaveLength(0);
  });

  it("cancels the running job by its id, and says how far it got", async () => {
    const api = renderDownloads();
    const { done } = await startJob(api);
    const jobId = callsOf("download_files")[0].args.jobId;
    act(() => screen.getByRole("button", { name: "Cancel" }).click());
    await waitFor(() => expect(callsOf("cancel_download")).toHaveLength(1));
    expect(callsOf("cancel_download")[0].args).toEqual({ jobId });
    await act(async () => {
      answer({ saved: 1, failed: [], cancelled: true });
      await done;
    });
    expect(isErrorToast(toast("Stopped after 1 file"))).toBe(false);
  });

  it.each([
    [{ saved: 0, failed: ["a.jpg", "b.jpg"], cancelled: false }, "Saved 0 of 2 — 2 failed", true],
    [{ saved: 1, failed: ["b.jpg"], cancelled: false }, "Saved 1 of 2 — 1 failed", false],
  ])("toasts %j as %j (error %s)", async (summary, text, error) => {
    const api = renderDownloads();
    const { done } = await startJob(api, ITEMS.slice(0, 2));
    await act(async () => {
      answer(summary);
      await done;
    });
    expect(isErrorToast(toast(text))).toBe(error);
  });

  it.each([
    [
      "a message string",
      "Couldn't open that folder: Permission denied",
      "Couldn't open that folder: Permission denied",
    ],
    ["an error object", new Error("Disk full"), "Disk full"],
  ])("shows a failed job's %s in an error toast", async (_name, failure, text) => {
    const api = renderDownloads();
    const { done } = await startJob(api);
    await act(async () => {
      answer({ error: failure });
      await done;
    });
    expect(isErrorToast(toast(text))).toBe(true);
    expect(card()).toBeNull();
  });

  it.each([
    [2, "Videos are still processing — try again shortly"],
    [0, "Nothing to download"],
  ])(
    "refuses an empty list with %s skipped videos without asking for a folder",
    async (skipped, text) => {
      const api = renderDownloads();
      await act(() => api.current.startDownload([], { skipped }));
      expect(isErrorToast(toast(text))).toBe(true);
      expect(callsOf("open_folder_dialog")).toHaveLength(0);
    },
  );

  it.each([
    ["cancelled", () => (folder = null)],
    ["failed", () => shell.handle("open_folder_dialog", () => Promise.reject("Busy"))],
  ])("ends silently when the folder panel is %s", async (_name, arrange) => {
    arrange();
    const api = renderDownloads();
    await act(() => api.current.startDownload(ITEMS));
    expect(callsOf("download_files")).toHaveLength(0);
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("does nothing outside the desktop shell", async () => {
    shell.restore();
    const api = renderDownloads();
    await act(() => api.current.startDownload(ITEMS));
    expect(screen.queryByRole("status")).toBeNull();
    shell = installFakeShell();
  });

  it("fails outside its provider with the fixed message", () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useDownloads())).toThrow(
      "useDownloads must be used within DownloadsProvider",
    );
    quiet.mockRestore();
  });
});
