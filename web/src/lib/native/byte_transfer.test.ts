import {
  BYTES_ROUTE,
  fetchStream,
  isStreamRef,
  PARALLEL_SLICES,
  slicePlan,
  uploadBytes,
} from "./byte_transfer";
import { NativeError } from "./native_error";

describe("byte transfer", () => {
  it.each([
    [0, 4, []],
    [3, 4, [[0, 3]]],
    [
      8,
      4,
      [
        [0, 4],
        [4, 8],
      ],
    ],
    [
      9,
      4,
      [
        [0, 4],
        [4, 8],
        [8, 9],
      ],
    ],
  ])("plans %i bytes in slices of %i", (size, slice, expected) => {
    expect(slicePlan(size, slice)).toEqual(expected);
  });

  it("recognises only the exact stream answer", () => {
    expect(isStreamRef({ $stream: "ab", size: 3 })).toBe(true);
    expect(isStreamRef({ $stream: "ab" })).toBe(false);
    expect(isStreamRef({ $stream: "ab", size: 3, extra: 1 })).toBe(false);
    expect(isStreamRef([1, 2])).toBe(false);
  });

  it("sends every byte once at its offset, a few slices at a time", async () => {
    const size = 10 * 1024 + 5;
    const bytes = new Uint8Array(size).map((_, i) => (i * 7) % 251);
    const received = new Uint8Array(size);
    let inFlight = 0;
    let most = 0;
    const fake = (async (url: string, init?: RequestInit) => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      await new Promise((r) => setTimeout(r, 1));
      const offset = Number(new URL(url).searchParams.get("offset"));
      expect(url.startsWith(`${BYTES_ROUTE}t1?`)).toBe(true);
      expect(init?.method).toBe("PUT");
      received.set(init?.body as Uint8Array, offset);
      inFlight -= 1;
      return new Response(null, { status: 200 });
    }) as typeof fetch;
    const sizes: number[] = [];
    const ticket = await uploadBytes(bytes, async (n) => (sizes.push(n), "t1"), fake, 1024);
    expect(ticket).toBe("t1");
    expect(sizes).toEqual([size]);
    expect(received).toEqual(bytes);
    expect(most).toBeLessThanOrEqual(PARALLEL_SLICES);
  });

  it("rejects with an input-output failure when a slice or a read is refused", async () => {
    const refused = (async () => new Response(null, { status: 409 })) as typeof fetch;
    await expect(uploadBytes(new Uint8Array(10), async () => "t", refused)).rejects.toEqual(
      new NativeError("io", "Failed to send bytes to the shell (409)"),
    );
    await expect(fetchStream({ $stream: "t", size: 1 }, refused)).rejects.toEqual(
      new NativeError("io", "Failed to receive bytes from the shell (409)"),
    );
    const short = (async () => new Response(new Uint8Array(2))) as typeof fetch;
    await expect(fetchStream({ $stream: "t", size: 3 }, short)).rejects.toEqual(
      new NativeError("io", "Failed to receive bytes from the shell (2 of 3)"),
    );
  });
  it("reads a ticket in ranges that together cover every byte once", async () => {
    const source = new Uint8Array(10 * 1024 + 3).map((_, i) => (i * 13) % 256);
    const ranges: string[] = [];
    const fake = (async (url: string, init?: RequestInit) => {
      expect(url).toBe(`${BYTES_ROUTE}t2`);
      const range = (init?.headers as Record<string, string>).Range;
      ranges.push(range);
      const [first, last] = range.slice("bytes=".length).split("-").map(Number);
      return new Response(source.slice(first, last + 1), { status: 206 });
    }) as typeof fetch;
    const bytes = await fetchStream({ $stream: "t2", size: source.length }, fake, 1024);
    expect(bytes).toEqual(source);
    expect(ranges).toHaveLength(11);
    expect(new Set(ranges).size).toBe(11);
  });
});
