import { numberedName, renamedFileLines, withUniqueNames } from "./unique_names";

const file = (path: string) => ({ name: path.split("/").pop()!, path, size: 1 });
const names = (files: { name: string }[]) => files.map((f) => f.name);

describe("withUniqueNames", () => {
  it.each([
    ["distinct names stay", ["/a/1.jpg", "/a/2.jpg"], [], ["1.jpg", "2.jpg"]],
    [
      "the later file of a name is numbered",
      ["/day1/IMG_1.jpg", "/day2/IMG_1.jpg", "/day3/IMG_1.jpg"],
      [],
      ["IMG_1.jpg", "IMG_1 (1).jpg", "IMG_1 (2).jpg"],
    ],
    [
      "names match in any letter case",
      ["/a/IMG_1.JPG", "/b/img_1.jpg"],
      [],
      ["IMG_1.JPG", "img_1 (1).jpg"],
    ],
    [
      "a number another picked file has is passed over",
      ["/a/x.jpg", "/b/x.jpg", "/c/x (1).jpg"],
      [],
      ["x.jpg", "x (2).jpg", "x (1).jpg"],
    ],
    [
      "a number the gallery has is passed over",
      ["/a/x.jpg", "/b/x.jpg"],
      ["x (1).jpg"],
      ["x.jpg", "x (2).jpg"],
    ],
    [
      "files the gallery has by name keep it: they are not sent",
      ["/a/A.CR2", "/b/a.cr2", "/c/a.jpg"],
      ["a.cr2"],
      ["A.CR2", "a.cr2", "a.jpg"],
    ],
    ["a name without extension", ["/a/scan", "/b/scan"], [], ["scan", "scan (1)"]],
  ])("%s", (_label, paths, gallery, expected) => {
    const files = paths.map(file);
    const unique = withUniqueNames(files, new Set(gallery), () => true);
    expect(names(unique)).toEqual(expected);
    expect(unique.map((f) => f.path)).toEqual(paths);
  });

  it("numbers a file the gallery has when it is sent all the same (a video)", () => {
    const clips = ["/a/clip.mp4", "/b/clip.mp4"].map(file);
    expect(names(withUniqueNames(clips, new Set(["clip.mp4"]), () => false))).toEqual([
      "clip.mp4",
      "clip (1).mp4",
    ]);
  });

  it("remembers the own name of a renamed file only", () => {
    const [first, second] = withUniqueNames(["/a/x.jpg", "/b/x.jpg"].map(file));
    expect(first).not.toHaveProperty("renamedFrom");
    expect(second.renamedFrom).toBe("x.jpg");
  });
});

describe("numberedName", () => {
  it.each([
    ["IMG_1.jpg", 1, "IMG_1 (1).jpg"],
    ["archive.tar.jpg", 2, "archive.tar (2).jpg"],
    ["scan", 1, "scan (1)"],
  ])("%s, %i → %s", (name, n, expected) => {
    expect(numberedName(name, n)).toBe(expected);
  });
});

describe("renamedFileLines", () => {
  it("names the folder each renamed file came from", () => {
    expect(
      renamedFileLines([
        { name: "IMG_1.jpg", path: "/card/day1/IMG_1.jpg" },
        {
          name: "IMG_1 (1).jpg",
          renamedFrom: "IMG_1.jpg",
          path: "/tmp/nobra_uploads/IMG_1_7.jpg",
          originalPath: "/card/day2/IMG_1.jpg",
        },
      ]),
    ).toEqual(["day2/IMG_1.jpg → IMG_1 (1).jpg"]);
  });
});
