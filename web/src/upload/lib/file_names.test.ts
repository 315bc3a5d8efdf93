import {
  joinFileNamesForCopy,
  readCopyFileNamesFormat,
  writeCopyFileNamesFormat,
} from "./copy_names";
import { isPlainFileName, joinFolderAndName, normalizeFileName, parentFolder } from "./file_names";

describe("file names", () => {
  it.each([
    ["IMG_1.JPG", "img_1.jpg"],
    ["/a/b/ IMG_1.jpg ", "img_1.jpg"],
    ["C:\\shots\\A.CR2", "a.cr2"],
  ])("normalizes %s", (name, normal) => {
    expect(normalizeFileName(name)).toBe(normal);
  });

  it.each([
    ["/home/ana/a.jpg", "/home/ana"],
    ["C:\\shots\\a.jpg", "C:\\shots"],
    ["/a.jpg", null],
    ["a.jpg", null],
  ])("parent folder of %s", (path, folder) => {
    expect(parentFolder(path)).toBe(folder);
  });

  it.each([
    ["a.jpg", "/shots/a.jpg"],
    ["..", null],
    [".", null],
    ["../secret.jpg", null],
    ["sub/a.jpg", null],
    ["..\\a.jpg", null],
    ["", null],
    ["a\0.jpg", null],
    ["..hidden.jpg", "/shots/..hidden.jpg"],
  ])("joins only a plain name: %s", (name, path) => {
    expect(joinFolderAndName("/shots", name)).toBe(path);
    expect(isPlainFileName(name)).toBe(path !== null);
  });

  it("uses the folder's own separator", () => {
    expect(joinFolderAndName("C:\\shots", "a.jpg")).toBe("C:\\shots\\a.jpg");
    expect(joinFolderAndName("/shots/", "a.jpg")).toBe("/shots/a.jpg");
  });
});

describe("copied file names", () => {
  it.each([
    [[".hidden", "a.b.jpg"], "space", ".hidden a.b"],
    [["a.jpg", "b.cr2"], "comma", "a, b"],
    [["plain"], "comma", "plain"],
  ] as const)("%j as %s", (names, format, text) => {
    expect(joinFileNamesForCopy(names, format)).toBe(text);
  });

  it("remembers the format, comma by default", () => {
    localStorage.clear();
    expect(readCopyFileNamesFormat()).toBe("comma");
    writeCopyFileNamesFormat("space");
    expect(readCopyFileNamesFormat()).toBe("space");
    localStorage.setItem("nobra_copy_file_names_format", "tabs");
    expect(readCopyFileNamesFormat()).toBe("comma");
  });
});
