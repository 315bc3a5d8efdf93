import { describe, expect, it } from "vitest";
import type { GallerySettings } from "../../lib";
import { pinStateFromSettings, regeneratePin, type PinService } from "./pin_state";

const on: GallerySettings = {
  requireDownloadPin: true,
  downloadPin: "4821",
  download_pin_masked: "••21",
};
const off: GallerySettings = { requireDownloadPin: false, downloadPin: null };

/** A service whose answers to "switch on" follow the script, true meaning it succeeds. */
function scripted(onAnswers: boolean[], loaded: GallerySettings | Error, offOk = true) {
  const calls: string[] = [];
  const service: PinService = {
    update: async (required) => {
      calls.push(required ? "on" : "off");
      if (!required) {
        if (!offOk) throw new Error("off refused");
        return off;
      }
      if (onAnswers.shift()) return on;
      throw new Error("on refused");
    },
    load: async () => {
      calls.push("load");
      if (loaded instanceof Error) throw loaded;
      return loaded;
    },
  };
  return { service, calls };
}

describe("regenerating the PIN", () => {
  it.each([
    ["works at once", [true], off, "issued", ["off", "on"]],
    ["works on the retry", [false, true], off, "issued", ["off", "on", "on"]],
    [
      "fails twice and the service says off",
      [false, false],
      off,
      "left-off",
      ["off", "on", "on", "load"],
    ],
    [
      "fails twice and the state cannot be read",
      [false, false],
      new Error("down"),
      "left-off",
      ["off", "on", "on", "load"],
    ],
    [
      "fails twice yet the service says on",
      [false, false],
      on,
      "issued",
      ["off", "on", "on", "load"],
    ],
  ] as const)("%s", async (_name, answers, loaded, kind, expectedCalls) => {
    const { service, calls } = scripted([...answers], loaded);
    const outcome = await regeneratePin(service);
    expect(outcome.kind).toBe(kind);
    expect(calls).toEqual(expectedCalls);
    if (outcome.kind === "issued") expect(outcome.state.requireDownloadPin).toBe(true);
  });

  it("stops when the PIN cannot even be switched off", async () => {
    const { service, calls } = scripted([true], on, false);
    expect((await regeneratePin(service)).kind).toBe("failed");
    expect(calls).toEqual(["off"]);
  });
});

describe("PIN state", () => {
  it("falls back to the masked default", () => {
    expect(pinStateFromSettings(null)).toEqual({
      requireDownloadPin: false,
      pinMasked: "****",
      pinFull: null,
    });
    expect(pinStateFromSettings(on)).toEqual({
      requireDownloadPin: true,
      pinMasked: "••21",
      pinFull: "4821",
    });
  });
});
