import { emit, invoke, isDesktopShell, listen, store } from "./index";
import { installFakeShell, type FakeShell } from "./testing";

describe("native bridge (fake shell)", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it("answers commands and rejects with the plain message string", async () => {
    shell.handle("path_exists", (args) => args.path === "/here");
    expect(isDesktopShell()).toBe(true);
    await expect(invoke("path_exists", { path: "/here" })).resolves.toBe(true);
    await expect(invoke("nope")).rejects.toBe("Command nope not found");
  });

  it("delivers events to listeners until they unlisten", async () => {
    const seen: unknown[] = [];
    const unlisten = await listen("album-history-changed", (e) => seen.push(e.payload));
    await emit("album-history-changed", {});
    unlisten();
    shell.fire("album-history-changed", { late: true });
    expect(seen).toEqual([{}]);
  });

  it("keeps store values apart by file", async () => {
    await store.set("a.json", "k", { n: 1 });
    expect(await store.get("a.json", "k")).toEqual({ n: 1 });
    expect(await store.get("b.json", "k")).toBeUndefined();
    await store.set("b.json", "k", { n: 2 });
    expect(await store.get("a.json", "k")).toEqual({ n: 1 });
    expect(await store.get("b.json", "k")).toEqual({ n: 2 });
  });
});

describe("byte transport", () => {
  it("round-trips bytes through base64", async () => {
    const { encodeBytes, decodeBytes } = await import("./transport");
    const bytes = new Uint8Array([0, 255, 7, 128]);
    expect(decodeBytes(encodeBytes(bytes).$bytes)).toEqual(new Uint8Array([0, 255, 7, 128]));
    const big = new Uint8Array(100_000).map((_, i) => i % 256);
    const decoded = decodeBytes(encodeBytes(big).$bytes);
    expect(decoded).toBeInstanceOf(Uint8Array);
    expect(Buffer.from(decoded).equals(Buffer.from(big))).toBe(true);
  });
});
