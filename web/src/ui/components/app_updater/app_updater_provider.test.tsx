import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import {
  SEEN_RELEASE_NOTES_KEY,
  UPDATE_MANIFEST_URL,
  type UpdateDownloadEvent,
  type UpdateInfo,
} from "../../../lib";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { installFakeFetch, jsonResponse, type FakeFetch } from "../../../lib/testing/fake_fetch";
import { UPDATE_CHECK_INTERVAL_MS } from "../../lib/app_updater";
import { AppUpdaterProvider, useAppUpdater } from "./app_updater_provider";
import { UpdaterDialogs } from "./updater_dialogs";

const OFFER: UpdateInfo = {
  version: "0.6.0",
  currentVersion: "0.5.3",
  date: null,
  body: "Faster uploads\nNew invoices",
};

let shell: FakeShell;
let service: FakeFetch;
let offer: UpdateInfo | null;
let checkError: unknown;

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell();
  service = installFakeFetch();
  offer = null;
  checkError = undefined;
  shell.handle("app.version", () => "0.5.3");
  shell.handle("updater.check", () => {
    if (checkError !== undefined) throw checkError;
    return offer;
  });
  shell.handle("process.restart", () => null);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  shell.restore();
});

const checks = () => shell.calls.filter((call) => call.cmd === "updater.check").length;

/** A download the test drives: events go to the page, then the install ends. */
function controlDownload() {
  let finish: (error?: string) => void = () => {};
  let called: () => void = () => {};
  const running = new Promise<void>((resolve) => (called = resolve));
  shell.handle(
    "updater.download_and_install",
    () =>
      new Promise<void>((resolve, reject) => {
        finish = (error) => (error === undefined ? resolve() : reject(error));
        called();
      }),
  );
  return {
    send: async (event: UpdateDownloadEvent) => {
      await running;
      act(() => shell.fire("updater://download", event));
    },
    end: async (error?: string) => {
      await running;
      await act(async () => finish(error));
    },
  };
}

function renderUpdater(children: ReactNode = null) {
  return render(
    <AppUpdaterProvider>
      <UpdaterDialogs />
      {children}
    </AppUpdaterProvider>,
  );
}

function StatusProbe() {
  const updater = useAppUpdater();
  return (
    <>
      <output>
        {updater.status}|{String(updater.justConfirmedLatest)}|{updater.error ?? ""}|
      </output>
      <button onClick={() => void updater.checkNow()}>check now</button>
    </>
  );
}

const statusText = () => screen.getByRole("status").textContent;

describe("AppUpdaterProvider", () => {
  it("checks at start, says up to date only after a manual check", async () => {
    renderUpdater(<StatusProbe />);
    await waitFor(() => expect(checks()).toBe(1));
    await waitFor(() => expect(statusText()).toBe("idle|false||"));
    fireEvent.click(screen.getByText("check now"));
    await waitFor(() => expect(statusText()).toBe("idle|true||"));
    expect(checks()).toBe(2);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("keeps a failed check's message, stays idle and logs it", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    checkError = "Could not reach the update server";
    renderUpdater(<StatusProbe />);
    await waitFor(() => expect(statusText()).toBe("idle|false|Could not reach the update server|"));
    expect(log).toHaveBeenCalledWith("[updater] check failed", checkError);
    expect(screen.queryByRole("dialog")).toBeNull();
    log.mockRestore();
  });

  it("offers, downloads with progress, and restarts", async () => {
    offer = OFFER;
    const download = controlDownload();
    renderUpdater();
    expect(await screen.findByText("Update available — 0.6.0")).toBeInTheDocument();
    expect(screen.getByText("A new version of Nobra is ready to install.")).toBeInTheDocument();
    expect(screen.getByTestId("updater-notes").textContent).toBe(OFFER.body);

    fireEvent.click(screen.getByRole("button", { name: "Update now" }));
    expect(await screen.findByText("Downloading update…")).toBeInTheDocument();
    expect(screen.queryByRole("button")).toBeNull();
    await download.send({ event: "Started", data: { contentLength: 2_097_152 } });
    await download.send({ event: "Progress", data: { chunkLength: 1_048_576 } });
    expect(screen.getByText("1.0 MB of 2.0 MB")).toBeInTheDocument();
    const bar = screen.getByRole("progressbar").firstElementChild as HTMLElement;
    expect(bar.style.width).toBe("50%");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.getByText("Downloading update…")).toBeInTheDocument();

    await download.send({ event: "Finished" });
    await download.end();
    expect(screen.getByText("Update ready")).toBeInTheDocument();
    expect(
      screen.getByText("Nobra 0.6.0 has been downloaded. Restart to finish installing."),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Restart now" }));
    await waitFor(() => expect(shell.calls.some((c) => c.cmd === "process.restart")).toBe(true));
  });

  it("shows an update of unknown size as a 40 % bar and the bytes received", async () => {
    offer = { ...OFFER, body: null };
    const download = controlDownload();
    renderUpdater();
    fireEvent.click(await screen.findByRole("button", { name: "Update now" }));
    await screen.findByText("Downloading update…");
    await download.send({ event: "Started", data: { contentLength: null } });
    await download.send({ event: "Progress", data: { chunkLength: 1_048_575 } });
    expect(screen.getByText("1024 KB")).toBeInTheDocument();
    const bar = screen.getByRole("progressbar").firstElementChild as HTMLElement;
    expect(bar.style.width).toBe("40%");
  });

  it("hides the ready dialog for the session after Later", async () => {
    offer = OFFER;
    const download = controlDownload();
    renderUpdater(<StatusProbe />);
    fireEvent.click(await screen.findByRole("button", { name: "Update now" }));
    await download.end();
    fireEvent.click(await screen.findByRole("button", { name: "Later" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(statusText()).toMatch(/^ready\|/);
  });

  it.each([
    ["a refused signature", "The package's signature does not match", undefined],
    ["a lost connection", "Could not reach the update server", undefined],
    ["a failure without a message", "", "Update download failed."],
  ])("shows %s after Update now until closed, then checks again", async (_name, failure, text) => {
    const shown = text ?? failure;
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    offer = OFFER;
    const download = controlDownload();
    renderUpdater(<StatusProbe />);
    fireEvent.click(await screen.findByRole("button", { name: "Update now" }));
    await download.send({ event: "Started", data: { contentLength: 2_097_152 } });
    await download.end(failure);

    expect(screen.getByRole("dialog")).toHaveTextContent("Update failed");
    expect(
      screen.getByText(
        "Nobra 0.6.0 could not be installed. Nobra will check for updates again later.",
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole("alert").textContent).toBe(shown);
    expect(statusText()).toBe(`error|false|${shown}|`);
    expect(log).toHaveBeenCalledWith("[updater] download/install failed", failure);

    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(statusText()).toBe(`error|false|${shown}|`);

    // The four-hourly check still runs, and offers the update anew.
    act(() => vi.advanceTimersByTime(UPDATE_CHECK_INTERVAL_MS));
    await waitFor(() => expect(checks()).toBe(2));
    expect(await screen.findByText("Update available — 0.6.0")).toBeInTheDocument();
    log.mockRestore();
  });

  it("lets a manual check look again after a failed download was closed with Escape", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    offer = OFFER;
    const download = controlDownload();
    renderUpdater(<StatusProbe />);
    fireEvent.click(await screen.findByRole("button", { name: "Update now" }));
    await download.end("Could not reach the update server");
    await screen.findByText("Update failed");
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    offer = null;
    fireEvent.click(screen.getByText("check now"));
    await waitFor(() => expect(checks()).toBe(2));
    // The update is gone from the server meanwhile: the failure is over.
    await waitFor(() => expect(statusText()).toBe("idle|true||"));
    expect(screen.queryByRole("dialog")).toBeNull();
    log.mockRestore();
  });

  it("after Later neither the timer nor a manual check offers the update again", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    offer = OFFER;
    renderUpdater(<StatusProbe />);
    fireEvent.click(await screen.findByRole("button", { name: "Later" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(statusText()).toMatch(/^idle\|/);
    act(() => vi.advanceTimersByTime(UPDATE_CHECK_INTERVAL_MS * 2));
    fireEvent.click(screen.getByText("check now"));
    await act(async () => {});
    expect(checks()).toBe(1);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("checks again every four hours until something is found, and stops on unmount", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    const view = renderUpdater();
    await waitFor(() => expect(checks()).toBe(1));
    act(() => vi.advanceTimersByTime(UPDATE_CHECK_INTERVAL_MS - 1));
    expect(checks()).toBe(1);
    act(() => vi.advanceTimersByTime(1));
    await waitFor(() => expect(checks()).toBe(2));
    view.unmount();
    act(() => vi.advanceTimersByTime(UPDATE_CHECK_INTERVAL_MS));
    expect(checks()).toBe(2);
  });

  it("fails outside its provider with the fixed message", () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => renderHook(() => useAppUpdater())).toThrow(
      "useAppUpdater must be used within an AppUpdaterProvider",
    );
    quiet.mockRestore();
  });
});

describe("release notes", () => {
  const manifest = (version: string, notes: string) =>
    service.on("GET", UPDATE_MANIFEST_URL, () => jsonResponse(200, { version, notes }));

  it("shows the running version's notes once, across starts", async () => {
    manifest("v0.5.3", "  Invoices as PDF\nFaster galleries  ");
    const first = renderUpdater();
    expect(await screen.findByText("What's new")).toBeInTheDocument();
    expect(screen.getByText("Nobra 0.5.3")).toBeInTheDocument();
    expect(screen.getByTestId("updater-notes").textContent).toBe(
      "Invoices as PDF\nFaster galleries",
    );
    const request = service.requests.find((r) => r.url === UPDATE_MANIFEST_URL);
    expect(request?.headers.get("Authorization")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Got it" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(localStorage.getItem(SEEN_RELEASE_NOTES_KEY)).toBe("0.5.3");
    first.unmount();

    renderUpdater();
    await waitFor(() => expect(checks()).toBe(2));
    await act(async () => {});
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(service.count("GET", UPDATE_MANIFEST_URL)).toBe(1);
  });

  it.each([
    ["a manifest of another version", () => manifest("0.6.0", "Later things")],
    [
      "a manifest the server refuses",
      () => service.on("GET", UPDATE_MANIFEST_URL, () => jsonResponse(503, {})),
    ],
  ])("shows nothing for %s", async (_name, arrange) => {
    arrange();
    renderUpdater();
    await waitFor(() => expect(service.count("GET", UPDATE_MANIFEST_URL)).toBe(1));
    await act(async () => {});
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("closes the notes with Escape as with Got it", async () => {
    manifest("0.5.3", "Fixes");
    renderUpdater();
    await screen.findByText("What's new");
    // The key listener is attached once the dialog's effects have run, which a busy machine
    // may not have done by the time the text shows.
    await waitFor(() => {
      fireEvent.keyDown(window, { key: "Escape" });
      expect(screen.queryByRole("dialog")).toBeNull();
    });
    expect(localStorage.getItem(SEEN_RELEASE_NOTES_KEY)).toBe("0.5.3");
  });
});
