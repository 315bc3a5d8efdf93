import { emit, invoke, isDesktopShell, listen, NativeError, nativeErrorCode, store } from "./index";
import { installFakeShell, type FakeShell } from "./testing";

describe("native bridge (fake shell)", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it("answers commands and rejects with the shell's code and message", async () => {
    shell.handle("path_exists", (args) => args.path === "/here");
    shell.handle("read_text_file", () => {
      throw new NativeError("timed_out", "no answer within 30 s");
    });
    shell.handle("write_text_file", () => {
      throw "disk full";
    });
    expect(isDesktopShell()).toBe(true);
    await expect(invoke("path_exists", { path: "/here" })).resolves.toBe(true);
    for (const [cmd, code, message] of [
      ["nope", "not_found", "Command nope not found"],
      ["read_text_file", "timed_out", "no answer within 30 s"],
      ["write_text_file", "other", "disk full"],
    ]) {
      const failure = await invoke(cmd).catch((e: unknown) => e);
      expect(failure).toBeInstanceOf(NativeError);
      expect(nativeErrorCode(failure)).toBe(code);
      // Texts built from a failure read the message alone.
      expect(`${failure as Error}`).toBe(message);
      expect((failure as Error).message).toBe(message);
    }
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

describe("the shell's reply", () => {
  it.each([
    [{ ok: false, error: { code: "timed_out", message: "slow" } }, "timed_out", "slow"],
    [{ ok: false, error: { code: "not_found", message: "gone" } }, "not_found", "gone"],
    // A code this page does not know yet, and an older shell's bare message.
    [{ ok: false, error: { code: "brand_new", message: "odd" } }, "other", "odd"],
    [{ ok: false, error: "plain" }, "other", "plain"],
    [{ ok: false }, "other", "Malformed reply from the shell"],
    [null, "other", "Malformed reply from the shell"],
  ])("%j rejects with %s", async (reply, code, message) => {
    const { openEnvelope } = await import("./transport");
    for (const wire of [reply, JSON.stringify(reply)]) {
      const failure = await Promise.resolve()
        .then(() => openEnvelope(wire))
        .catch((e: unknown) => e);
      expect(failure).toBeInstanceOf(NativeError);
      expect(failure).toMatchObject({ code, message });
    }
  });

  it("rejects outside the desktop shell with its own code", async () => {
    const { currentTransport } = await import("./transport");
    await expect(currentTransport().call("path_exists", {})).rejects.toMatchObject({
      code: "unavailable",
      message: "Not running inside the desktop shell",
    });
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
