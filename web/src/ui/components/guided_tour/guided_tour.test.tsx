import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { GuidedTourDef } from "../../lib/guided_tour";
import { GuidedTour } from "./guided_tour";

const tour: GuidedTourDef = {
  id: "t",
  steps: [
    { id: "intro", title: "Hello", body: "Intro." },
    { id: "gone", target: "never-there", optional: true, title: "Optional", body: "Skipped." },
    { id: "missing", target: "not-there", title: "Missing", body: "Its part never shows." },
    { id: "end", title: "Bye", body: "The end." },
  ],
};

describe("a guided tour over parts that are not on screen", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const card = () => screen.getByRole("dialog");

  it("skips an optional step, waits on a required one, then says it is not showing", async () => {
    const onClose = vi.fn();
    render(<GuidedTour tour={tour} open onClose={onClose} />);
    expect(card()).toHaveAccessibleName("Guide: Hello");
    fireEvent.click(screen.getByRole("button", { name: "Let's go" }));
    expect(card()).toHaveAccessibleName("Guide: Optional");
    await wait(1600);
    expect(card()).toHaveAccessibleName("Guide: Missing");
    expect(card()).toHaveTextContent("One moment — waiting for this screen to open…");
    await wait(8100);
    expect(card()).toHaveTextContent(
      "This part of the screen isn't showing right now. Press Next to carry on.",
    );
    fireEvent.click(screen.getByRole("button", { name: "Next" }));
    fireEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onClose).toHaveBeenCalledWith(true);
  });

  it("closes unfinished on Escape", () => {
    const onClose = vi.fn();
    render(<GuidedTour tour={tour} open onClose={onClose} />);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).toHaveBeenCalledWith(false);
  });
});
