import { afterEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "./native/testing";
import { safeFileName, saveFilesToFolder } from "./saved_files";

describe("safeFileName", () => {
  it.each([
    ["report.pdf", "report.pdf"],
    ["../../.bashrc", ".bashrc"],
    ["C:\\Users\\x\\in.csv", "in.csv"],
    ["/etc/passwd", "passwd"],
    ["", null],
    [".", null],
    ["..", null],
    ["reports/", null],
    ["a\0b", null],
  ])("%j saves as %j", (name, saved) => {
    expect(safeFileName(name)).toBe(saved);
  });
});

describe("saveFilesToFolder", () => {
  let shell: FakeShell;
  afterEach(() => shell.restore());

  it("writes each file by its base name into the chosen folder", async () => {
    shell = installFakeShell();
    shell.handle("open_folder_dialog", () => "/home/ana/Reports");
    shell.handle("write_binary_file", () => null);
    const folder = await saveFilesToFolder([
      { fileName: "a.csv", base64: btoa("x,y") },
      { fileName: "../b.pdf", base64: btoa("%PDF") },
    ]);
    expect(folder).toBe("/home/ana/Reports");
    const writes = shell.calls.filter((c) => c.cmd === "write_binary_file");
    expect(writes.map((w) => w.args.path)).toEqual([
      "/home/ana/Reports/a.csv",
      "/home/ana/Reports/b.pdf",
    ]);
    expect([...(writes[0].args.data as Uint8Array)]).toEqual([120, 44, 121]);
  });

  it("writes nothing when the panel is cancelled or a name is refused", async () => {
    shell = installFakeShell();
    shell.handle("open_folder_dialog", () => null);
    expect(await saveFilesToFolder([{ fileName: "a.csv", base64: "" }])).toBeNull();
    await expect(saveFilesToFolder([{ fileName: "..", base64: "" }])).rejects.toMatch(/Refused/);
    expect(shell.calls.filter((c) => c.cmd === "write_binary_file")).toEqual([]);
    expect(shell.calls.filter((c) => c.cmd === "open_folder_dialog")).toHaveLength(1);
  });
});
