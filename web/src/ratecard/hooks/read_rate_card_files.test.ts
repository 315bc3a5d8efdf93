import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { readRateCardPaths } from "./read_rate_card_files";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
  // The local-file scheme is not there in tests: every read falls back to the native command.
  page.service.on("GET", "asset://localhost", () => new Response(null, { status: 404 }));
  page.shell.handle("read_file_bytes", () => [1, 2, 3]);
});
afterEach(() => page.restore());

const reads = () => page.shell.calls.filter((c) => c.cmd === "read_file_bytes").length;

describe("readRateCardPaths", () => {
  it("checks the sizes before reading any file", async () => {
    page.shell.handle("get_file_sizes", () => [1000, 21 * 1024 * 1024]);
    const choice = await readRateCardPaths(["/cards/one.png", "/cards/two.png"]);
    expect(choice).toEqual({
      error: '"two.png" is too large. Maximum size is 20 MB per file.',
    });
    expect(reads()).toBe(0);
  });

  it("refuses a HEIC photo rather than sending it as a JPEG", async () => {
    page.shell.handle("get_file_sizes", () => [1000]);
    expect(await readRateCardPaths(["/cards/photo.heic"])).toEqual({
      error: "Use JPG, PNG, WebP, GIF, or PDF.",
    });
    expect(reads()).toBe(0);
  });

  it("reads the accepted files with the type of their extension", async () => {
    page.shell.handle("get_file_sizes", () => [3, 3]);
    const choice = await readRateCardPaths(["file:///cards/a.PNG", "/cards/b.jpeg", "/x/c.txt"]);
    if ("error" in choice) throw new Error(choice.error);
    expect(choice.files.map((f) => [f.name, f.type, f.size])).toEqual([
      ["a.PNG", "image/png", 3],
      ["b.jpeg", "image/jpeg", 3],
    ]);
    const sized = page.shell.calls.find((c) => c.cmd === "get_file_sizes");
    expect(sized?.args).toEqual({ paths: ["/cards/a.PNG", "/cards/b.jpeg"] });
  });
});
