import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../ui";
import type { TextSettingValue } from "../lib/text_setting";
import { StudioSettingsTextField } from "./studio_settings_text_field";

interface Deferred {
  text: string | null;
  enabled: boolean;
  resolve: (value: TextSettingValue) => void;
  reject: (error: unknown) => void;
}

function setup(options: { load?: () => Promise<TextSettingValue>; maxLength?: number } = {}) {
  const saves: Deferred[] = [];
  const saveValue = vi.fn(
    (text: string | null, enabled: boolean) =>
      new Promise<TextSettingValue>((resolve, reject) =>
        saves.push({ text, enabled, resolve, reject }),
      ),
  );
  const fetchValue = vi.fn(
    options.load ?? (() => Promise.resolve({ text: "Stored", enabled: true })),
  );
  const view = render(
    <ToastProvider>
      <StudioSettingsTextField
        fetchValue={fetchValue}
        saveValue={saveValue}
        maxLength={options.maxLength ?? 500}
        icon={null}
        title="Selection disclaimer"
        description="d"
        toggleLabel="Show disclaimer"
        toggleHelperText="h"
        textareaLabel="Disclaimer text"
        placeholder="p"
        savedToastOff="Disclaimer hidden for clients"
        loadErrorToast="Could not load selection disclaimer"
        saveErrorFallback="Could not save disclaimer"
      />
    </ToastProvider>,
  );
  return { saves, saveValue, fetchValue, view };
}

const textarea = () => screen.getByLabelText("Disclaimer text") as HTMLTextAreaElement;
const type = (value: string) => fireEvent.change(textarea(), { target: { value } });
const loaded = () => act(async () => {});
const advance = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("autosaving text setting", () => {
  it("saves once, 800 ms after the last keystroke, with everything typed", async () => {
    const { saves } = setup();
    await loaded();
    type("a");
    await advance(500);
    type("ab");
    await advance(799);
    expect(saves).toHaveLength(0);
    await advance(1);
    expect(saves.map((s) => [s.text, s.enabled])).toEqual([["ab", true]]);
  });

  it("sends null for a cleared text and trims what it sends", async () => {
    const { saves } = setup();
    await loaded();
    type("   ");
    await advance(800);
    type("  x  ");
    await act(async () => saves[0].resolve({ text: "", enabled: true }));
    await advance(800);
    expect(saves.map((s) => s.text)).toEqual([null, "x"]);
  });

  it("switching off sends the waiting text at once with the flag, then tells the text is hidden", async () => {
    const { saves } = setup();
    await loaded();
    type("New terms");
    fireEvent.click(screen.getByRole("switch", { name: "Show disclaimer" }));
    await act(async () => {});
    expect(saves.map((s) => [s.text, s.enabled])).toEqual([["New terms", false]]);
    await act(async () => saves[0].resolve({ text: "New terms", enabled: false }));
    expect(screen.getByText("Disclaimer hidden for clients")).toBeInTheDocument();
    await advance(800);
    expect(saves).toHaveLength(1);
  });

  it("keeps a space or new line typed before a pause, so the next word does not join the last", async () => {
    const { saves } = setup();
    await loaded();
    for (const [typed, stored] of [
      ["Cancellations within ", "Cancellations within"],
      ["Cancellations within 48 hours.\n", "Cancellations within 48 hours."],
    ]) {
      type(typed);
      await advance(800);
      await act(async () => saves.at(-1)?.resolve({ text: stored, enabled: true }));
      expect(textarea().value).toBe(typed);
    }
    type("Cancellations within 48 hours.\nNo refunds.");
    await advance(800);
    expect(saves.map((s) => s.text)).toEqual([
      "Cancellations within",
      "Cancellations within 48 hours.",
      "Cancellations within 48 hours.\nNo refunds.",
    ]);
    // Text the service stored otherwise is shown as stored.
    await act(async () => saves[2].resolve({ text: "No refunds.", enabled: true }));
    expect(textarea().value).toBe("No refunds.");
  });

  it("keeps the first characters of a long paste, counting each character once", async () => {
    setup({ maxLength: 5 });
    await loaded();
    type("ab😀cdef");
    expect(textarea().value).toBe("ab😀cd");
    expect(screen.getByText("5/5")).toBeInTheDocument();
  });

  it("sends a waiting save when the block goes away", async () => {
    const { saves, view } = setup();
    await loaded();
    type("Last words");
    await advance(300);
    view.unmount();
    await act(async () => {});
    expect(saves.map((s) => s.text)).toEqual(["Last words"]);
  });

  it("sends saves one at a time and shows the newest, even when an older answer is slow", async () => {
    const { saves } = setup();
    await loaded();
    type("one");
    await advance(800);
    type("two");
    await advance(800);
    type("three");
    await advance(800);
    // Only the first is on the wire: the service can never store them out of order.
    expect(saves.map((s) => s.text)).toEqual(["one"]);
    await act(async () => saves[0].resolve({ text: "one", enabled: true }));
    // "two" was overtaken before it left: the next request carries "three".
    expect(saves.map((s) => s.text)).toEqual(["one", "three"]);
    expect(textarea().value).toBe("three");
    await act(async () => saves[1].resolve({ text: "three", enabled: true }));
    expect(textarea().value).toBe("three");
    expect(screen.getByText("Saved")).toBeInTheDocument();
    await advance(1500);
    expect(screen.queryByText("Saved")).not.toBeInTheDocument();
  });

  it("stays read-only after a failed load until a retry loads the stored text", async () => {
    let fail = true;
    const { saves } = setup({
      load: () =>
        fail
          ? Promise.reject(new Error("down"))
          : Promise.resolve({ text: "Stored", enabled: false }),
    });
    await loaded();
    expect(screen.queryByLabelText("Disclaimer text")).not.toBeInTheDocument();
    expect(screen.getAllByText("Could not load selection disclaimer").length).toBeGreaterThan(0);
    fail = false;
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await loaded();
    expect(textarea().value).toBe("Stored");
    expect(screen.getByRole("switch", { name: "Show disclaimer" })).toHaveAttribute(
      "aria-checked",
      "false",
    );
    expect(saves).toHaveLength(0);
  });

  it("shows the service's message when a save fails and keeps the text", async () => {
    const { saves } = setup();
    await loaded();
    type("Kept");
    await advance(800);
    await act(async () => saves[0].reject(new Error("Disclaimer too long")));
    expect(screen.getByText("Disclaimer too long")).toBeInTheDocument();
    expect(textarea().value).toBe("Kept");
  });
});
