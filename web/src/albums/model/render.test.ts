import { defaultCrop } from "./crop";
import {
  adjustmentsCss,
  applyPhotoFilterToImageData,
  combinedFilterCss,
  cropImageStyle,
  layerMaskCss,
} from "./render";

describe("style filters", () => {
  it.each([
    [{ brightness: 20, contrast: 0, saturation: -50 }, "brightness(1.2) saturate(0.5)"],
    [{ brightness: 0, contrast: 0, saturation: 0 }, "none"],
    [undefined, "none"],
    [{ brightness: 0, contrast: 10, saturation: 0 }, "contrast(1.1)"],
  ])("adjustments %j give %s", (adjustments, expected) => {
    expect(adjustmentsCss(adjustments)).toBe(expected);
  });

  it.each([
    ["original", undefined, "none"],
    ["bw", undefined, "grayscale(1)"],
    ["original", { brightness: 20 }, "brightness(1.2)"],
    ["warm", { contrast: -10 }, "sepia(0.25) saturate(1.2) contrast(0.9)"],
  ])("filter %s with %j gives %s", (filter, adjustments, expected) => {
    expect(combinedFilterCss(filter, adjustments)).toBe(expected);
  });
});

describe("masks", () => {
  it.each([
    [
      { kind: "radial", inset: 0.2, feather: 0.1 },
      "radial-gradient(circle at 50% 50%, transparent 40%, black 60%)",
    ],
    [
      { kind: "radial", shape: "rect-rounded", inverted: true },
      "radial-gradient(ellipse at 50% 50%, black 80%, transparent 100%)",
    ],
    [
      { kind: "linear-gradient", angle: 90, softness: 3 },
      "linear-gradient(90deg, transparent 0%, black 100%)",
    ],
    [{ kind: "linear-gradient" }, "linear-gradient(0deg, transparent 0%, black 50%)"],
  ])("%j", (mask, expected) => {
    expect(layerMaskCss(mask)).toBe(expected);
  });
});

describe("image style", () => {
  it("stretches the photo so that the window fills the frame", () => {
    const style = cropImageStyle({
      ...defaultCrop(),
      panX: 0.5,
      panY: 0.5,
      cropScaleX: 0.5,
      cropScaleY: 1,
    });
    expect(style).toMatchObject({
      width: "200%",
      height: "100%",
      left: "-50%",
      top: "0%",
      objectFit: "fill",
    });
  });

  it("covers the frame at the pan, rotated then zoomed", () => {
    const style = cropImageStyle({
      ...defaultCrop(),
      panX: 0.25,
      zoom: 2,
      rotation: 90,
      filter: "sepia",
    });
    expect(style).toMatchObject({
      objectFit: "cover",
      objectPosition: "25% 50%",
      transform: "rotate(90deg) scale(2)",
      filter: "sepia(0.85)",
    });
  });
});

describe("pixel filters", () => {
  const pixel = (r: number, g: number, b: number, a = 255) => new Uint8ClampedArray([r, g, b, a]);

  it.each([
    ["bw", undefined, pixel(200, 100, 50), [124, 124, 124, 255]],
    ["sepia", undefined, pixel(100, 100, 100), [130, 117, 95, 255]],
    ["original", { brightness: 50 }, pixel(100, 200, 250), [150, 255, 255, 255]],
    ["original", { contrast: 100 }, pixel(100, 200, 128), [72, 255, 128, 255]],
    ["bw", undefined, pixel(200, 100, 50, 0), [200, 100, 50, 0]],
    ["original", undefined, pixel(1, 2, 3), [1, 2, 3, 255]],
  ])("%s with %j", (filter, adjustments, pixels, expected) => {
    applyPhotoFilterToImageData(pixels, filter, adjustments);
    expect([...pixels]).toEqual(expected);
  });
});
