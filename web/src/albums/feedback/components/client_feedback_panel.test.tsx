import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as lib from "../../../lib";
import type { AlbumComment, AlbumProofing } from "../../../lib";
import { ToastProvider } from "../../../ui";
import { useAlbumProofing } from "../../data";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import { ClientFeedbackPanel } from "./client_feedback_panel";

vi.mock("../../../lib", async (original) => ({
  ...(await original<typeof import("../../../lib")>()),
  getAlbumProofing: vi.fn(),
  updateAlbumComment: vi.fn(),
  summarizeAlbumProofing: vi.fn(),
}));

const api = vi.mocked(lib);
const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));
const refusedLater = (message: string) =>
  new Promise<never>((_, reject) => setTimeout(() => reject(new Error(message)), 5));

// Three page spreads of one photo a page; p6 is selected but not placed anywhere.
const baseDoc = () => {
  const doc = editorDocument(3);
  return { ...doc, selectedPhotoIds: [...doc.selectedPhotoIds, "p6"] };
};
const swapRequest: AlbumComment = {
  id: "c1",
  status: "open",
  kind: "swap_request",
  body: "Can we use another one?\nThis one has closed eyes.",
  photo_id: "p0",
  spread_index: 0,
  author_name: "Ada",
  revision: 1,
};
let comments: AlbumComment[];
const proofingAnswer = (): AlbumProofing => ({
  published: true,
  revision: 1,
  approval: { status: "pending" },
  comments,
});

/** The first page spread as a panorama split across its pages: p0 in both halves. */
const panoramaDoc = () => {
  const doc = baseDoc();
  const spreads = doc.spreads.map((spread) =>
    spread.id === "s1"
      ? { ...spread, frames: spread.frames.map((frame) => ({ ...frame, photoId: "p0" })) }
      : spread,
  );
  return { ...doc, spreads };
};

let editor: AlbumEditor;
let opening = baseDoc;
function Harness() {
  editor = useAlbumEditorDocument(opening());
  const proofing = useAlbumProofing(editor.doc.bookingId, editor.doc.albumId, editor.doc.spreads);
  return <ClientFeedbackPanel editor={editor} proofing={proofing} mod="Ctrl+" onClose={() => {}} />;
}
const renderPanel = async () => {
  render(
    <ToastProvider>
      <Harness />
    </ToastProvider>,
  );
  await screen.findAllByTestId("proofing-comment");
};

beforeEach(() => {
  opening = baseDoc;
  comments = [swapRequest];
  api.getAlbumProofing.mockImplementation(() => later(proofingAnswer()));
  api.updateAlbumComment.mockImplementation((_b, _a, id, status) =>
    later({ ...comments.find((entry) => entry.id === id)!, status }),
  );
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("ClientFeedbackPanel", () => {
  it("shows a comment marked done offline as done, then open again with the failure", async () => {
    let refuse: (error: Error) => void = () => {};
    api.updateAlbumComment.mockImplementation(() => new Promise((_, reject) => (refuse = reject)));
    await renderPanel();
    await userEvent.click(screen.getByRole("button", { name: "Mark done" }));
    expect(screen.getByText("All feedback is done ✓")).toBeInTheDocument();
    act(() => refuse(new Error("You're offline")));
    expect(await screen.findByRole("status")).toHaveTextContent("You're offline");
    expect(screen.getByRole("button", { name: "Mark done" })).toBeInTheDocument();
    expect(screen.queryByText("All feedback is done ✓")).not.toBeInTheDocument();
  });

  it("says the comment couldn't be updated when the failure has no words", async () => {
    api.updateAlbumComment.mockImplementation(() => refusedLater(""));
    await renderPanel();
    await userEvent.click(screen.getByRole("button", { name: "Mark done" }));
    expect(await screen.findByRole("status")).toHaveTextContent("Couldn't update the comment");
  });

  it.each([
    [1, false],
    [2, true],
  ])("with %i open comment(s) offers the to-do list: %s", async (open, offered) => {
    comments = Array.from({ length: open }, (_, i) => ({ ...swapRequest, id: `c${i}` }));
    await renderPanel();
    const card = screen.queryByRole("button", { name: /into a to-do list/ });
    expect(card !== null).toBe(offered);
    if (card) expect(card).toHaveTextContent(`✨ Turn ${open} comments into a to-do list`);
  });

  it("keeps the client's line breaks and renders markup as text", async () => {
    comments = [{ ...swapRequest, body: "<b>bold</b>\nsecond line" }];
    await renderPanel();
    const body = screen.getByText(/second line/);
    expect(body.textContent).toBe("<b>bold</b>\nsecond line");
    expect(body.querySelector("b")).toBeNull();
  });

  it("swaps in a suggested replacement, selects its frame and marks the comment done", async () => {
    await renderPanel();
    const comment = screen.getByTestId("proofing-comment");
    expect(within(comment).getByText("Suggested replacements")).toBeInTheDocument();
    const unused = within(comment)
      .getAllByTestId("replacement-candidate")
      .find((button) => button.title.startsWith("Use p6.jpg"));
    expect(unused).toHaveTextContent("UNUSED");
    const frameId = editor.doc.spreads[1].frames.find((frame) => frame.photoId === "p0")!.id;

    await userEvent.click(unused!);

    expect(await screen.findByRole("status")).toHaveTextContent(
      "Swapped — comment marked done · Ctrl+Z to undo the swap",
    );
    const frame = editor.doc.spreads[1].frames.find((entry) => entry.id === frameId);
    expect(frame?.photoId).toBe("p6");
    expect(editor.selection).toEqual({ type: "frame", spreadId: "s1", frameId });
    expect(api.updateAlbumComment).toHaveBeenCalledWith("booking-1", "album-1", "c1", "resolved");
    expect(screen.getByText("All feedback is done ✓")).toBeInTheDocument();
  });

  it("swaps both halves of a split panorama in one undo step", async () => {
    opening = panoramaDoc;
    await renderPanel();
    await userEvent.click(screen.getAllByTestId("replacement-candidate")[0]);
    await screen.findByText(/Swapped — comment marked done/);
    const photosOnSpread = () => editor.doc.spreads[1].frames.map((frame) => frame.photoId);
    const [chosen] = photosOnSpread();
    expect(chosen).not.toBe("p0");
    expect(photosOnSpread()).toEqual([chosen, chosen]);
    act(() => editor.undo());
    expect(photosOnSpread()).toEqual(["p0", "p0"]);
  });

  it("keeps the swap but says so when the comment couldn't be marked done", async () => {
    api.updateAlbumComment.mockImplementation(() => refusedLater("offline"));
    await renderPanel();
    await userEvent.click(screen.getAllByTestId("replacement-candidate")[0]);
    expect(await screen.findByRole("status")).toHaveTextContent(
      "Swapped — couldn't mark the comment done, try again",
    );
    expect(editor.canUndo).toBe(true);
    expect(screen.getByRole("button", { name: "Mark done" })).toBeInTheDocument();
  });

  it("disables Show for a comment whose spread has gone, listed under removed spreads", async () => {
    comments = [{ ...swapRequest, spread_index: 7 }];
    await renderPanel();
    const removed = screen.getByRole("region", { name: "Removed spreads" });
    const show = within(removed).getByRole("button", { name: "Show photo" });
    expect(show).toBeDisabled();
    expect(show).toHaveAttribute("title", "That spread is no longer in the album");
    expect(within(removed).queryByText("Suggested replacements")).not.toBeInTheDocument();
  });

  it("hides done comments behind a toggle", async () => {
    comments = [swapRequest, { ...swapRequest, id: "c2", status: "resolved", body: "Done one" }];
    await renderPanel();
    expect(screen.queryByText("Done one")).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Show 1 done" }));
    expect(screen.getByText("Done one")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Hide 1 done" }));
    expect(screen.queryByText("Done one")).not.toBeInTheDocument();
  });

  it("jumps to the commented photo's frame", async () => {
    await renderPanel();
    act(() => editor.focusSpread("s3"));
    await userEvent.click(screen.getByRole("button", { name: "Show photo" }));
    const frameId = editor.doc.spreads[1].frames.find((frame) => frame.photoId === "p0")!.id;
    await waitFor(() => expect(editor.activeSpreadId).toBe("s1"));
    expect(editor.selection).toEqual({ type: "frame", spreadId: "s1", frameId });
  });
});
