import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  saveAlbumEditorSession,
  type AlbumDocument as StoredDocument,
  type AlbumSetup,
  type PickerPhoto,
} from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { markTourCompleted, ToastProvider } from "../../../ui";
import { ALBUM_EDITOR_TOUR_ID } from "../lib/editor_tour";
import { editorDocument } from "../../editor/fixtures";
import { AlbumEditorWindow, SESSION_NOT_FOUND } from "./album_editor_window";

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

function renderWindow(sessionId = "s1") {
  return render(
    <ToastProvider>
      <AlbumEditorWindow sessionId={sessionId} />
    </ToastProvider>,
  );
}

describe("AlbumEditorWindow", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
    signedIn.shell.handle("window.close", () => null);
  });
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  it("says the session is gone after 20 reads 100 ms apart, and offers Close", async () => {
    vi.useFakeTimers();
    renderWindow();
    expect(screen.getByText("Loading editor…")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(1899));
    expect(screen.queryByText(SESSION_NOT_FOUND)).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.getByRole("alert")).toHaveTextContent(SESSION_NOT_FOUND);
    const reads = signedIn.shell.calls.filter((call) => call.cmd === "store.read_saved");
    expect(reads).toHaveLength(20);
    fireEvent.click(screen.getByText("Close", { selector: "button" }));
    expect(signedIn.shell.calls.some((call) => call.cmd === "window.close")).toBe(true);
  });

  /** Opens the window on a stored session; the editor's guide counts as seen unless asked. */
  async function openWithDocument({ guideSeen = true } = {}) {
    if (guideSeen) await markTourCompleted(ALBUM_EDITOR_TOUR_ID);
    const doc = editorDocument(2);
    await saveAlbumEditorSession({
      sessionId: "s1",
      bookingId: doc.bookingId,
      albumId: doc.albumId,
      clientName: "Ada",
      setup: {} as AlbumSetup,
      selectedPhotoIds: doc.selectedPhotoIds,
      pickerPhotos: doc.photos as unknown as PickerPhoto[],
      document: doc as unknown as StoredDocument,
      createdAt: 0,
    });
    signedIn.service.on("GET", "*", () => later(jsonResponse(200, {})));
    renderWindow();
    await screen.findByTestId("album-save-badge");
    // The window's listeners are set up in effects that may run just after the badge is drawn.
    await act(async () => undefined);
  }

  it("answers a focus request for another album as not handled", async () => {
    await openWithDocument();
    act(() =>
      signedIn.shell.fire("album-editor:focus-request", { albumId: "another", requestId: "r1" }),
    );
    await waitFor(() => {
      const acks = signedIn.shell.calls.filter(
        (call) => call.cmd === "event.emit" && call.args.event === "album-editor:focus-ack",
      );
      expect(acks.map((call) => call.args.payload)).toEqual([{ requestId: "r1", handled: false }]);
    });
    expect(screen.getByTestId("album-save-badge")).toHaveTextContent("Saved");
  });

  it("pauses the keyboard while the shortcuts sheet is open, and resumes once it closes", async () => {
    await openWithDocument();
    const addSpread = () => fireEvent.keyDown(window, { key: "N", ctrlKey: true, shiftKey: true });
    fireEvent.keyDown(window, { key: "?" });
    expect(await screen.findByText("Keyboard shortcuts")).toBeInTheDocument();
    addSpread();
    expect(screen.getByTestId("album-save-badge")).toHaveTextContent("Saved");
    fireEvent.keyDown(window, { key: "Escape" });
    await waitFor(() => expect(screen.queryByText("Keyboard shortcuts")).toBeNull());
    addSpread();
    await waitFor(() =>
      expect(screen.getByTestId("album-save-badge")).toHaveTextContent("Unsaved"),
    );
  });

  it("offers the share control and Export, which opens the print-shop dialog", async () => {
    await openWithDocument();
    expect(await screen.findByRole("button", { name: /^Share/ })).toBeInTheDocument();
    const exportButton = screen.getByRole("button", { name: "Export" });
    await waitFor(() => expect(exportButton).toBeEnabled());
    fireEvent.click(exportButton);
    expect(await screen.findByText("Print shop ready")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByText("Print shop ready")).toBeNull());
  });

  it("opens the editor guide by itself the first time, and again from ? and from the sheet", async () => {
    await openWithDocument({ guideSeen: false });
    const guide = () => screen.queryByRole("dialog", { name: /^Guide: / });
    expect(
      await screen.findByRole(
        "dialog",
        { name: "Guide: Welcome to your album" },
        { timeout: 3000 },
      ),
    ).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Close guide" }));
    expect(guide()).toBeNull();

    fireEvent.click(screen.getByRole("tab", { name: "Overview" }));
    fireEvent.click(screen.getByRole("button", { name: "Editor guide" }));
    expect(guide()).toHaveAccessibleName("Guide: Welcome to your album");
    expect(screen.getByRole("tab", { name: "Edit" })).toHaveAttribute("aria-selected", "true");
    fireEvent.click(screen.getByRole("button", { name: "Close guide" }));

    fireEvent.keyDown(window, { key: "?" });
    fireEvent.click(await screen.findByRole("button", { name: "Replay the editor guide" }));
    expect(screen.queryByText("Keyboard shortcuts")).toBeNull();
    expect(guide()).toHaveAccessibleName("Guide: Welcome to your album");
  });

  it("opens the flip view from the toolbar and goes back to the editor", async () => {
    await openWithDocument();
    const flip = screen.getByRole("tab", { name: "Flip" });
    await waitFor(() => expect(flip).toBeEnabled());
    fireEvent.click(flip);
    expect(await screen.findByTestId("flipbook-screen")).toBeInTheDocument();
    expect(screen.getByText("Flip through")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Back to editor" }));
    await waitFor(() => expect(screen.queryByTestId("flipbook-screen")).toBeNull());
    expect(screen.getByRole("tab", { name: "Flip" })).toHaveAttribute("aria-selected", "false");
  });
});
