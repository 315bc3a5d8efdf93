import { act, fireEvent, render, screen } from "@testing-library/react";
import { ToastProvider } from "../../../ui";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import type { ShareLinkApi } from "../hooks/use_album_share_link";
import { resetShareCallout } from "../hooks/use_share_callout";
import { AlbumShareMenu } from "./album_share_menu";

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 20));

function fakeApi(published: boolean): ShareLinkApi & { copied: string[]; opened: string[] } {
  const copied: string[] = [];
  const opened: string[] = [];
  const state = {
    published,
    has_unpublished_changes: false,
    revision: published ? 2 : 0,
    share_url: published ? "https://studio.example/a/1" : null,
  };
  return {
    copied,
    opened,
    getAlbumPublish: () => later({ ...state }),
    publishAlbum: () =>
      later({
        published: true,
        has_unpublished_changes: false,
        revision: 3,
        share_url: "https://studio.example/a/1",
      }),
    unpublishAlbum: () => later({ ...state, published: false }),
    saveBookingAlbum: () => later({} as never),
    copyText: async (text) => void copied.push(text),
    openUrl: async (url) => void opened.push(url),
  };
}

function renderMenu(doc: AlbumDocument, api: ShareLinkApi) {
  const view = render(
    <ToastProvider>
      <AlbumShareMenu doc={doc} api={api} />
    </ToastProvider>,
  );
  const rerender = (next: AlbumDocument) =>
    view.rerender(
      <ToastProvider>
        <AlbumShareMenu doc={next} api={api} />
      </ToastProvider>,
    );
  return { rerender };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const button = () => screen.getByRole("button", { name: /Share|Update link/ });

describe("the share control", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    resetShareCallout();
  });
  afterEach(() => vi.useRealTimers());

  it("reads “Update link” 400 ms after an edit of a shared album and “Share” again after undo", async () => {
    const doc = editorDocument(2);
    const { rerender } = renderMenu(doc, fakeApi(true));
    await advance(500);
    expect(button()).toHaveTextContent("Share");

    const edited = {
      ...doc,
      spreads: [doc.spreads[0], doc.spreads[2], doc.spreads[1], doc.spreads[3]],
    };
    rerender(edited);
    await advance(399);
    expect(button()).toHaveTextContent("Share");
    await advance(1);
    expect(button()).toHaveTextContent("Update link");
    expect(button()).toHaveAttribute("title", "Your client can't see your latest changes yet");

    rerender(doc);
    await advance(400);
    expect(button()).toHaveTextContent("Share");
  });

  it("never asks to update an album that is not shared", async () => {
    const doc = editorDocument(2);
    const { rerender } = renderMenu(doc, fakeApi(false));
    await advance(500);
    rerender({ ...doc, spineWidthIn: 2 });
    await advance(500);
    expect(button()).toHaveTextContent("Share");
    fireEvent.click(button());
    expect(screen.getByText("Not shared")).toBeInTheDocument();
    expect(screen.getByRole("menuitem", { name: /Create & copy link/ })).toBeInTheDocument();
    expect(screen.queryByRole("menuitem", { name: /Stop sharing/ })).toBeNull();
  });

  it("publishes the latest layout, copies the link and is current again", async () => {
    const doc = editorDocument(2);
    const api = fakeApi(true);
    const { rerender } = renderMenu(doc, api);
    await advance(500);
    rerender({ ...doc, spineWidthIn: 2 });
    await advance(400);
    fireEvent.click(button());
    expect(screen.getByText("Update available")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("menuitem", { name: /Update & copy link/ }));
    await advance(100);
    expect(api.copied).toEqual(["https://studio.example/a/1"]);
    expect(screen.getByText("Updated — link copied")).toBeInTheDocument();
    expect(button()).toHaveTextContent("Share");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  describe("the first-time callout", () => {
    const calloutText = "Your client won't see these changes yet";
    const reordered = (doc: AlbumDocument) => ({
      ...doc,
      spreads: [doc.spreads[0], doc.spreads[2], doc.spreads[1], doc.spreads[3]],
    });

    async function editedSharedAlbum() {
      const doc = editorDocument(2);
      const menu = renderMenu(doc, fakeApi(true));
      await advance(500);
      menu.rerender(reordered(doc));
      await advance(400);
      expect(button()).toHaveTextContent("Update link");
      return { doc, ...menu };
    }

    it("shows once per window for 9 s, and not again for later changes", async () => {
      const { doc, rerender } = await editedSharedAlbum();
      expect(screen.getByText(calloutText)).toBeInTheDocument();
      expect(screen.getByText("Update & copy link", { selector: "strong" })).toBeInTheDocument();
      await advance(8999);
      expect(screen.getByText(calloutText)).toBeInTheDocument();
      await advance(1);
      expect(screen.queryByText(calloutText)).toBeNull();

      rerender(doc);
      await advance(400);
      rerender(reordered(doc));
      await advance(400);
      expect(button()).toHaveTextContent("Update link");
      expect(screen.queryByText(calloutText)).toBeNull();
    });

    it.each([
      ["the menu opens", () => fireEvent.click(button())],
      [
        "Dismiss is pressed",
        () => fireEvent.click(screen.getByRole("button", { name: "Dismiss" })),
      ],
    ])("goes when %s", async (_, happen) => {
      await editedSharedAlbum();
      happen();
      expect(screen.queryByText(calloutText)).toBeNull();
    });

    it("goes when no changes are waiting any more", async () => {
      const { doc, rerender } = await editedSharedAlbum();
      rerender(doc);
      await advance(400);
      expect(button()).toHaveTextContent("Share");
      expect(screen.queryByText(calloutText)).toBeNull();
    });
  });

  it("keeps its menu 8 px inside the window as the window narrows", async () => {
    renderMenu(editorDocument(2), fakeApi(true));
    await advance(500);
    button().getBoundingClientRect = () => ({ right: 1000, bottom: 40 }) as DOMRect;
    const width = window.innerWidth;
    try {
      window.innerWidth = 1440;
      fireEvent.click(button());
      const menu = screen.getByRole("menu");
      expect(menu.style.left).toBe("708px");
      expect(menu.style.top).toBe("48px");
      window.innerWidth = 900;
      fireEvent(window, new Event("resize"));
      expect(menu.style.left).toBe("600px");
    } finally {
      window.innerWidth = width;
    }
  });

  it("closes its menu on Escape and marks the key handled, so the view around it stays", async () => {
    renderMenu(editorDocument(2), fakeApi(true));
    await advance(500);
    fireEvent.click(button());
    expect(screen.getByRole("menu")).toBeInTheDocument();
    const seen: boolean[] = [];
    const around = (event: KeyboardEvent) => seen.push(event.defaultPrevented);
    window.addEventListener("keydown", around);
    try {
      fireEvent.keyDown(window, { key: "Escape" });
    } finally {
      window.removeEventListener("keydown", around);
    }
    expect(screen.queryByRole("menu")).toBeNull();
    expect(seen).toEqual([true]);
  });
});
