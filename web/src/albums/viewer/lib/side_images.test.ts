import { SideImages } from "./side_images";

function images(count: number) {
  let made = 0;
  const live = new Set<string>();
  const urls = {
    create: () => {
      const url = `blob:side-${made++}`;
      live.add(url);
      return url;
    },
    revoke: (url: string) => void live.delete(url),
  };
  const sides = new SideImages(
    Array.from({ length: count }, () => new Blob(["jpeg"])),
    urls,
  );
  return { sides, live };
}

describe("the viewer's side images", () => {
  it("has addresses only for the views two either side of the current one", () => {
    const { sides, live } = images(64);
    const shown = sides.show(10);
    expect(shown.flatMap((url, index) => (url ? [index] : []))).toEqual([
      15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    ]);
    expect(live.size).toBe(10);
    sides.show(11);
    expect(live.size).toBe(10);
    expect(sides.liveUrls).toBe(10);
  });

  it("revokes every address when the book goes", () => {
    const { sides, live } = images(12);
    sides.show(0);
    sides.show(5);
    sides.release();
    expect(live.size).toBe(0);
    expect(sides.show(0).every((url) => url === null)).toBe(true);
  });
});
