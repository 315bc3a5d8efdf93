import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  buildShareMessage,
  composeShareMessage,
  copyShareMessage,
  greetingName,
  shareLinkPurpose,
  toPlatformLineEndings,
} from "./share_message";

const URL_ = "https://gallery.test/b/bk_1";

describe("share message parts", () => {
  it.each([
    ["  Ada   Lovelace  ", "Ada"],
    ["Grace", "Grace"],
    ["", "there"],
    ["   ", "there"],
    [null, "there"],
    [undefined, "there"],
  ])("greets %j as %j", (name, expected) => {
    expect(greetingName(name)).toBe(expected);
  });

  it.each([
    ["delivered", "download"],
    ["edited", "download"],
    ["review", "review"],
    ["pending", "review"],
    [null, "review"],
    [undefined, "review"],
  ])("a gallery in %j is shared for %s", (status, purpose) => {
    expect(shareLinkPurpose(status)).toBe(purpose);
  });

  it.each([
    [false, "a\nb\n", "a\nb\n"],
    [true, "a\nb\n", "a\r\nb\r\n"],
    [true, "a\r\nb", "a\r\nb"],
  ])("line endings on Windows %s", (windows, text, expected) => {
    expect(toPlatformLineEndings(text, windows)).toBe(expected);
  });
});

describe("composeShareMessage", () => {
  it("writes the lines in order, with the PIN paragraph only for a real PIN", () => {
    expect(
      composeShareMessage({
        url: `  ${URL_} `,
        clientName: "Ada Lovelace",
        purpose: "download",
        downloadPin: " 4821 ",
      }).split("\n"),
    ).toEqual([
      "Hello Ada,",
      "",
      "Here is your link to download your pictures.",
      "",
      URL_,
      "",
      "You can use pin 4821 to download.",
    ]);
  });

  it.each([
    ["no PIN", undefined],
    ["a PIN of spaces", "   "],
  ])("with %s ends with the URL", (_label, downloadPin) => {
    const message = composeShareMessage({
      url: URL_,
      clientName: "",
      purpose: "review",
      downloadPin,
    });
    expect(message).toBe(`Hello there,\n\nHere is your link to review your pictures.\n\n${URL_}`);
  });
});

describe("buildShareMessage", () => {
  const input = { url: URL_, clientName: "Ada", purpose: "download" as const, bookingId: "bk_1" };

  it("reads no settings when a PIN is given", async () => {
    const read = vi.fn();
    const message = await buildShareMessage({ ...input, downloadPin: "1234" }, read);
    expect(read).not.toHaveBeenCalled();
    expect(message).toMatch(/You can use pin 1234 to download\.$/);
  });

  it.each([
    [
      "a required PIN",
      { requireDownloadPin: true, downloadPin: " 9999 " },
      "You can use pin 9999 to download.",
    ],
    ["a PIN that is not required", { requireDownloadPin: false, downloadPin: "9999" }, URL_],
    ["a required but empty PIN", { requireDownloadPin: true, downloadPin: "  " }, URL_],
  ])("looks the PIN up: %s", async (_label, settings, lastLine) => {
    const read = vi.fn().mockResolvedValue(settings);
    const message = await buildShareMessage(input, read);
    expect(read).toHaveBeenCalledWith("bk_1");
    expect(message.split("\n").at(-1)).toBe(lastLine);
  });

  it("goes without a PIN when the look-up fails, and skips it without a booking", async () => {
    const failing = vi.fn().mockRejectedValue(new Error("offline"));
    expect((await buildShareMessage(input, failing)).split("\n").at(-1)).toBe(URL_);
    const read = vi.fn();
    await buildShareMessage({ ...input, bookingId: null }, read);
    expect(read).not.toHaveBeenCalled();
  });
});

describe("copyShareMessage", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it("copies the message through the clipboard add-on", async () => {
    shell.handle("clipboard.write_text", () => null);
    await copyShareMessage(
      { url: URL_, clientName: "Ada", purpose: "review", downloadPin: "77" },
      vi.fn(),
    );
    const call = shell.calls.find((c) => c.cmd === "clipboard.write_text");
    expect(call?.args.text).toBe(
      `Hello Ada,\n\nHere is your link to review your pictures.\n\n${URL_}\n\nYou can use pin 77 to download.`,
    );
  });

  it("rejects when the clipboard refuses", async () => {
    shell.handle("clipboard.write_text", () => {
      throw "clipboard unavailable";
    });
    await expect(copyShareMessage({ url: URL_, purpose: "review" }, vi.fn())).rejects.toThrow(
      "clipboard unavailable",
    );
  });
});
