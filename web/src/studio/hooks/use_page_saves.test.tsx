import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { clearHomeCache, type Portfolio } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { usePageSaves } from "./use_page_saves";
import { clearPortfolioCache, usePortfolio } from "./use_portfolio";

let signedIn: SignedIn;
beforeEach(async () => {
  clearPortfolioCache();
  signedIn = await signInForTest();
});
afterEach(() => signedIn.restore());

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);
const later = <T,>(value: T, ms = 15) => new Promise<T>((r) => setTimeout(() => r(value), ms));

const stored: Portfolio = { tagline: "Old", theme: "light", bio: "", portfolioPhotos: [] };

function serve(record: Portfolio) {
  signedIn.service.on("GET", "/me/portfolio", () => later(jsonResponse(200, record)));
  signedIn.service.on("PUT", "/me/portfolio", (request) =>
    later(jsonResponse(200, { ...record, ...(request.body as Portfolio) })),
  );
}

const puts = () =>
  signedIn.service.requests.filter((r) => r.method === "PUT").map((r) => r.body as Portfolio);

function renderEditor() {
  return renderHook(
    () => {
      const page = usePortfolio();
      return { page, saves: usePageSaves(page) };
    },
    { wrapper },
  );
}

describe("studio page saves", () => {
  it("saves a switch at once and the typed tagline after the pause, the theme still dark", async () => {
    serve(stored);
    const { result } = renderEditor();
    await waitFor(() => expect(result.current.page.portfolio).not.toBeNull());
    act(() => result.current.saves.editText("tagline", "New line"));
    act(() => result.current.saves.saveNow(() => ({ theme: "dark" })));
    await waitFor(() => expect(puts()).toHaveLength(2), { timeout: 2000 });
    expect(puts().map((p) => [p.theme, p.tagline])).toEqual([
      ["dark", "New line"],
      ["dark", "New line"],
    ]);
    await waitFor(() => expect(result.current.saves.unsaved).toBe(false));
  });

  it("waits for this visit's reload before saving from a cached copy", async () => {
    serve(stored);
    const first = renderEditor();
    await waitFor(() => expect(first.result.current.page.portfolio).not.toBeNull());
    first.unmount();

    // Elsewhere the page changed since it was cached; the reload is held back.
    let answerReload!: () => void;
    signedIn.service.on(
      "GET",
      "/me/portfolio",
      () =>
        new Promise((resolve) => {
          answerReload = () => resolve(jsonResponse(200, { ...stored, bio: "Written elsewhere" }));
        }),
    );
    const { result } = renderEditor();
    expect(result.current.page.portfolio?.tagline).toBe("Old");
    act(() => result.current.saves.saveNow(() => ({ theme: "dark" })));
    await waitFor(() => expect(answerReload).toBeDefined());
    expect(puts()).toHaveLength(0);
    await act(async () => answerReload());
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0]).toMatchObject({ theme: "dark", bio: "Written elsewhere" });
  });

  it("sends one save at a time, each with the values of its turn", async () => {
    serve(stored);
    const answers: (() => void)[] = [];
    signedIn.service.on(
      "PUT",
      "/me/portfolio",
      (request) =>
        new Promise((resolve) =>
          answers.push(() =>
            resolve(jsonResponse(200, { ...stored, ...(request.body as Portfolio) })),
          ),
        ),
    );
    const { result } = renderEditor();
    await waitFor(() => expect(result.current.page.portfolio).not.toBeNull());
    act(() => result.current.saves.saveNow(() => ({ theme: "dark" })));
    act(() => result.current.saves.saveNow(() => ({ whiteLabelEnabled: true })));
    await waitFor(() => expect(answers).toHaveLength(1));
    expect(puts()).toHaveLength(1);
    await act(async () => answers[0]());
    await waitFor(() => expect(answers).toHaveLength(2));
    expect(puts()[1]).toMatchObject({ theme: "dark", whiteLabelEnabled: true });
    // The first answer (without the second change) never replaced what is on screen.
    expect(result.current.saves.draft.whiteLabelEnabled).toBe(true);
    await act(async () => answers[1]());
    await waitFor(() => expect(result.current.saves.unsaved).toBe(false));
    expect(result.current.page.portfolio?.whiteLabelEnabled).toBe(true);
  });

  it("saves text still waiting, or held back by a logo upload, when the editor is left", async () => {
    serve(stored);
    const { result, unmount } = renderEditor();
    await waitFor(() => expect(result.current.page.portfolio).not.toBeNull());
    act(() => result.current.saves.editText("tagline", "Typed then gone"));
    unmount();
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0].tagline).toBe("Typed then gone");

    const again = renderEditor();
    await waitFor(() => expect(again.result.current.page.portfolio).not.toBeNull());
    act(() => again.result.current.saves.editText("location", "Porto"));
    act(() => again.result.current.saves.holdTextSave());
    again.unmount();
    await waitFor(() => expect(puts()).toHaveLength(2));
    expect(puts()[1].location).toBe("Porto");
  });

  it("shows no cached page after signing out or switching workspace", async () => {
    serve(stored);
    const first = renderEditor();
    await waitFor(() => expect(first.result.current.page.portfolio).not.toBeNull());
    first.unmount();
    expect(renderEditor().result.current.page.portfolio?.tagline).toBe("Old");
    clearHomeCache();
    const next = renderEditor();
    expect(next.result.current.page.portfolio).toBeNull();
    expect(next.result.current.page.isLoading).toBe(true);
    await waitFor(() => expect(next.result.current.page.portfolio).not.toBeNull());
  });

  it("clamps a long bio to 2,000 characters in what it sends", async () => {
    serve(stored);
    const { result } = renderEditor();
    await waitFor(() => expect(result.current.page.portfolio).not.toBeNull());
    act(() => result.current.saves.saveNow(() => ({ bio: "b".repeat(2500) })));
    await waitFor(() => expect(puts()).toHaveLength(1));
    expect(puts()[0].bio).toHaveLength(2000);
  });
});
