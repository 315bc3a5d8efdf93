import { vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { APP_STORE_FILE } from "../../lib";
import { indexFilesByBaseName, openInPhotoEditor, rememberOriginalsFolder } from "./editor_memory";

let shell: FakeShell;
const folderFiles = [
  { name: "a.jpg", path: "/orig/a.jpg", size: 1 },
  { name: "a.cr2", path: "/orig/a.cr2", size: 1 },
  { name: "b.JPG", path: "/orig/b.JPG", size: 1 },
  { name: "b.jpeg", path: "/orig/sub/b.jpeg", size: 1 },
];

beforeEach(() => {
  shell = installFakeShell();
  shell.handle("collect_upload_paths", () => folderFiles);
  vi.spyOn(console, "log").mockImplementation(() => undefined);
});
afterEach(() => {
  shell.restore();
  vi.restoreAllMocks();
});

describe("editor memory", () => {
  it("indexes by base name: RAW wins, else the first found stays", () => {
    const index = indexFilesByBaseName(folderFiles);
    expect(index.get("a")?.path).toBe("/orig/a.cr2");
    expect(index.get("b")?.path).toBe("/orig/b.JPG");
  });

  it("opens the RAW original of a gallery JPEG in Photoshop from the remembered folder", async () => {
    shell.handle("open_paths_in_photoshop", () => "exit 0");
    await rememberOriginalsFolder("ev1", [{ path: "/orig/x.jpg" }]);
    await rememberOriginalsFolder("ev1", [{ path: "/elsewhere/y.jpg" }]);
    const result = await openInPhotoEditor("photoshop", "ev1", [
      { file_name: "A.JPG" },
      { file_name: "clip.mp4" },
      { file_name: "missing.jpg" },
    ]);
    expect(result).toEqual({ folder: "/orig", opened: 1, total: 2 });
    const call = shell.calls.find((c) => c.cmd === "open_paths_in_photoshop")!;
    expect(call.args).toEqual({ paths: ["/orig/a.cr2"] });
  });

  it("asks for a folder once and passes Lightroom the remembered catalog", async () => {
    shell.handle("open_folder_dialog", () => "/orig");
    shell.handle("open_paths_in_lightroom", () => "ok");
    shell.stores.set(APP_STORE_FILE, new Map([["lightroom_catalog_ev2", "/cat/main.lrcat"]]));
    await openInPhotoEditor("lightroom", "ev2", [{ file_name: "b.jpg" }]);
    expect(shell.stores.get(APP_STORE_FILE)!.get("originals_folder_ev2")).toBe("/orig");
    expect(shell.calls.find((c) => c.cmd === "open_paths_in_lightroom")!.args).toEqual({
      paths: ["/orig/b.JPG"],
      catalog: "/cat/main.lrcat",
    });
  });

  it.each([
    [[{ file_name: "clip.mov" }], null, "No photos to open in Capture One"],
    [[{ file_name: "a.jpg" }], null, "No folder selected"],
    [[{ file_name: "zzz.jpg" }], "/orig", "No matching files found in /orig"],
  ])("fails clearly: %j", async (files, folder, message) => {
    shell.handle("open_folder_dialog", () => folder);
    await expect(openInPhotoEditor("capture_one", "ev3", files)).rejects.toThrow(message);
  });

  it("passes a launcher failure on", async () => {
    shell.handle("open_folder_dialog", () => "/orig");
    shell.handle("open_paths_in_capture_one", () => {
      throw "Capture One not found. Make sure it's installed in Applications.\n";
    });
    await expect(openInPhotoEditor("capture_one", "ev4", [{ file_name: "a.jpg" }])).rejects.toThrow(
      "Capture One not found",
    );
  });
});
