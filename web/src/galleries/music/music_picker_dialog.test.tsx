import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { MusicPickerDialog } from "./music_picker_dialog";

describe("MusicPickerDialog", () => {
  let signedIn: SignedIn;
  let answerPreview = () => undefined as void;
  let play: ReturnType<typeof vi.spyOn>;

  beforeEach(async () => {
    signedIn = await signInForTest();
    play = vi.spyOn(HTMLMediaElement.prototype, "play").mockResolvedValue(undefined);
    vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(() => undefined);
    signedIn.service.on("GET", "/selections/g1/music/encore", () =>
      jsonResponse(200, { tracks: [] }),
    );
    signedIn.service.on("GET", "/selections/g1/music/search", () =>
      jsonResponse(200, {
        tracks: [{ id: "t1", name: "Slow waltz", artistName: "Ana", duration: 90 }],
      }),
    );
    signedIn.service.on(
      "GET",
      "/selections/g1/music/preview/t1",
      () =>
        new Promise<Response>((resolve) => {
          answerPreview = () => resolve(jsonResponse(200, { url: "http://127.0.0.1/t1.mp3" }));
        }),
    );
  });
  afterEach(() => {
    signedIn.restore();
    vi.restoreAllMocks();
  });

  const dialog = (open: boolean) => (
    <ToastProvider>
      <MusicPickerDialog open={open} onClose={() => {}} selectionId="g1" />
    </ToastProvider>
  );

  it("plays no preview whose address arrives after the picker was closed", async () => {
    const { rerender } = render(dialog(true));
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "waltz" } });
    fireEvent.click(await screen.findByRole("button", { name: "Play preview" }, { timeout: 3000 }));
    await waitFor(() =>
      expect(signedIn.service.count("GET", "/selections/g1/music/preview/t1")).toBe(1),
    );
    rerender(dialog(false));
    await act(async () => {
      answerPreview();
      await new Promise((resolve) => setTimeout(resolve, 20));
    });
    expect(play).not.toHaveBeenCalled();
  });

  it.each([
    ["no matches", () => jsonResponse(200, { tracks: [] }), "No matches"],
    [
      "the service's refusal",
      () => jsonResponse(503, { message: "Catalogue is down" }),
      "Catalogue is down",
    ],
  ])("shows %s for a search that finds nothing", async (_, answer, text) => {
    signedIn.service.on("GET", "/selections/g1/music/search", answer);
    render(dialog(true));
    fireEvent.change(screen.getByRole("textbox", { name: "Search music" }), {
      target: { value: "polka" },
    });
    expect(await screen.findByText(text, {}, { timeout: 3000 })).toBeInTheDocument();
    expect(screen.queryAllByTestId("music-row")).toHaveLength(0);
    const other = text === "No matches" ? "Catalogue is down" : "No matches";
    expect(screen.queryByText(other)).toBeNull();
  });
});
