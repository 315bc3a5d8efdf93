import { installFakeShell, type FakeShell } from "./native/testing";
import { storeDelete, storeGet, storeKeysWithPrefix, storeSet } from "./store";

describe("store access", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it("reads a missing key as null, not undefined", async () => {
    expect(await storeGet("nothing")).toBeNull();
  });

  it("saves the file after every write and delete", async () => {
    await storeSet("k", { n: 1 });
    await storeDelete("k");
    expect(shell.calls.map((c) => c.cmd)).toEqual([
      "store.set",
      "store.save",
      "store.delete",
      "store.save",
    ]);
    expect(shell.calls.every((c) => c.args.file === "nobra-data.json")).toBe(true);
  });

  it("lists keys by prefix in the store's order", async () => {
    for (const key of ["album_draft_b2", "other", "album_draft__u1__a", "album_draft_b1"]) {
      await storeSet(key, 1);
    }
    expect(await storeKeysWithPrefix("album_draft_")).toEqual([
      "album_draft_b2",
      "album_draft__u1__a",
      "album_draft_b1",
    ]);
  });

  it("passes a store failure to the caller unchanged", async () => {
    shell.handle("store.set", () => {
      throw "disk full";
    });
    await expect(storeSet("k", 1)).rejects.toThrow("disk full");
  });
});
