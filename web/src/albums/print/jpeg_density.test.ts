import { describe, expect, it } from "vitest";
import { isJpegBytes, setJpegDensity } from "./jpeg_density";

const JFIF_72 = [
  0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x48, 0x00, 0x48,
  0x00, 0x00,
];
const QUANT = [0xff, 0xdb, 0x00, 0x04, 0x01, 0x02];
const SCAN = [0xff, 0xda, 0x00, 0x02, 0x11, 0x22, 0xff, 0xd9];
const jpeg = (...segments: number[][]) => new Uint8Array([0xff, 0xd8, ...segments.flat()]);
const density300 = [0x01, 0x01, 0x2c, 0x01, 0x2c];

describe("the JPEG density", () => {
  it("rewrites the JFIF header's units and densities on a copy", () => {
    const input = jpeg(QUANT, JFIF_72, SCAN);
    const output = setJpegDensity(input, 300);
    const at = 2 + QUANT.length;
    expect([...output.subarray(at + 11, at + 16)]).toEqual(density300);
    expect(output.length).toBe(input.length);
    expect(input[at + 13]).toBe(0x48);
  });

  it("adds a JFIF header after the start when there is none", () => {
    const input = jpeg(QUANT, SCAN);
    const output = setJpegDensity(input, 300);
    expect([...output.subarray(0, 20)]).toEqual([
      0xff,
      0xd8,
      0xff,
      0xe0,
      0x00,
      0x10,
      0x4a,
      0x46,
      0x49,
      0x46,
      0x00,
      0x01,
      0x01,
      ...density300,
      0x00,
      0x00,
    ]);
    expect([...output.subarray(20)]).toEqual([...input.subarray(2)]);
  });

  it.each([
    ["a JFIF header after the scan", jpeg(SCAN, JFIF_72)],
    ["a segment running past the end", jpeg([0xff, 0xe1, 0x00, 0x40, 0x00])],
    ["an APP0 that is not JFIF", jpeg([0xff, 0xe0, 0x00, 0x10, ...Array(14).fill(0x41)], SCAN)],
  ])("adds its own header past %s", (_, input) => {
    const output = setJpegDensity(input, 300);
    expect(output.length).toBe(input.length + 18);
    expect([...output.subarray(13, 18)]).toEqual(density300);
  });

  it.each([
    [72.4, [0x00, 0x48]],
    [0, [0x00, 0x01]],
    [100000, [0xff, 0xff]],
  ])("clamps %s DPI", (dpi, bytes) => {
    const output = setJpegDensity(jpeg(JFIF_72, SCAN), dpi);
    expect([...output.subarray(14, 16)]).toEqual(bytes);
  });

  it.each([
    ["PNG bytes", new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a])],
    ["too few bytes", new Uint8Array([0xff, 0xd8, 0xff])],
  ])("leaves %s unchanged", (_, input) => {
    expect(setJpegDensity(input, 300)).toBe(input);
  });

  it.each([
    [[0xff, 0xd8, 0xff, 0xe0], true],
    [[0xff, 0xd8, 0x00], false],
    [[0x89, 0x50, 0x4e, 0x47], false],
    [[0xff, 0xd8], false],
  ])("%j is JPEG: %s", (bytes, expected) => {
    expect(isJpegBytes(new Uint8Array(bytes))).toBe(expected);
  });
});
