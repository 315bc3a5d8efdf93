import { afterEach, describe, expect, it, vi } from "vitest";
import { localPreviewUrl } from "./local_preview";
import { MUSIC_MAX_BYTES } from "./music_tracks";

describe("local track preview", () => {
  afterEach(() => vi.restoreAllMocks());

  it("plays a file of exactly the limit from a Blob address", async () => {
    const made = vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:track");
    const read = vi.fn(async () => new Uint8Array(MUSIC_MAX_BYTES));
    expect(await localPreviewUrl("/m/a.mp3", MUSIC_MAX_BYTES, "audio/mpeg", read)).toBe(
      "blob:track",
    );
    expect((made.mock.calls[0][0] as Blob).type).toBe("audio/mpeg");
  });

  it.each([
    ["measured too large: never read", MUSIC_MAX_BYTES + 1, 10, 0],
    ["grown past the limit since it was measured", 10, MUSIC_MAX_BYTES + 1, 1],
  ])("refuses a file %s", async (_name, measured, actual, reads) => {
    const read = vi.fn(async () => new Uint8Array(actual));
    await expect(localPreviewUrl("/m/a.mp3", measured, "audio/mpeg", read)).rejects.toThrow(
      "Track must be under 20MB",
    );
    expect(read).toHaveBeenCalledTimes(reads);
  });
});
