import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { CoverEditorWindow, type CoverEditorWindowProps } from "./cover_editor_window";

const props: CoverEditorWindowProps = {
  selectionId: "s1",
  storageKey: "k/cover.jpg",
  clientName: "Ada",
  studioName: "Lumen",
  eventTitle: "Summer",
  photoCount: 3,
  initialFocalX: 0.5,
  initialFocalY: 0.5,
  colorTheme: "light",
  themeBg: "",
  themeText: "",
  themeAccent: "",
  initialCoverTemplate: "classic",
  initialFont: "",
  isVideo: false,
  initialStartSeconds: 0,
};

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

describe("CoverEditorWindow when the other windows cannot be told", () => {
  let signedIn: SignedIn;

  beforeEach(async () => {
    signedIn = await signInForTest();
    signedIn.shell.handle("event.emit", () => {
      throw "no window is listening";
    });
    signedIn.shell.handle("window.close", () => null);
    signedIn.service.on("PATCH", "/selections/s1/cover", () => later(jsonResponse(200, {})));
    signedIn.service.on("PATCH", "/selections/s1/design", () => later(jsonResponse(200, {})));
  });
  afterEach(() => signedIn.restore());

  const closed = () => signedIn.shell.calls.filter((c) => c.cmd === "window.close").length;
  const emitted = () => signedIn.shell.calls.filter((c) => c.cmd === "event.emit").length;

  it("closes as saved once the cover is stored", async () => {
    render(<CoverEditorWindow {...props} />);
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(closed()).toBe(1));
    expect(emitted()).toBe(1);
    expect(screen.queryByText("Failed to set cover")).toBeNull();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("keeps the template that was saved", async () => {
    render(<CoverEditorWindow {...props} />);
    const split = screen.getByRole("button", { name: "Split" });
    fireEvent.click(split);
    await waitFor(() => expect(emitted()).toBe(1));
    await waitFor(() => expect(split).not.toBeDisabled());
    expect(split).toHaveAttribute("aria-pressed", "true");
    expect(screen.queryByText("Failed to update cover template")).toBeNull();
  });
});
