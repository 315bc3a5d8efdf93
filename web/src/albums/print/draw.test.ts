import { describe, expect, it } from "vitest";
import { defaultCrop, type FrameCrop, type SpreadFrame } from "../model";
import { paintAreas, type LayerImage, type Surface } from "./draw";

interface Call {
  canvas: string;
  args: unknown[];
  alpha: number;
  operation: string;
}

/** Surfaces that record every drawImage with the alpha and compositing in force. */
function recorder() {
  const calls: Call[] = [];
  let made = 0;
  const make = (width: number, height: number): Surface => {
    const name = made++ === 0 ? "side" : `layer ${width}×${height}`;
    const context = {
      globalAlpha: 1,
      globalCompositeOperation: "source-over",
      fillStyle: "",
      fillRect() {},
      save() {},
      restore() {},
      beginPath() {},
      rect() {},
      clip() {},
      translate() {},
      rotate() {},
      setTransform() {},
      drawImage(...args: unknown[]) {
        calls.push({
          canvas: name,
          args: args.slice(1),
          alpha: this.globalAlpha,
          operation: this.globalCompositeOperation,
        });
      },
      createRadialGradient: () => ({ addColorStop() {} }),
      createLinearGradient: () => ({ addColorStop() {} }),
    };
    return {
      canvas: { width, height } as HTMLCanvasElement,
      context: context as unknown as CanvasRenderingContext2D,
    };
  };
  return { calls, make };
}

const image = (): LayerImage => ({
  source: {} as CanvasImageSource,
  width: 600,
  height: 400,
  release() {},
});

async function paint(crop: Partial<FrameCrop>, frameFields: Partial<SpreadFrame> = {}) {
  const { calls, make } = recorder();
  const frame: SpreadFrame = {
    id: "f",
    photoId: "p",
    role: "standard",
    crop: { ...defaultCrop(), ...crop },
    ...frameFields,
  };
  const side = make(1000, 1000);
  const result = await paintAreas(
    side,
    make,
    [
      {
        rect: { x: 0, y: 0, w: 1000, h: 1000 },
        background: "#fff",
        frames: [{ frame, rect: { x: 100, y: 50, w: 300, h: 300 } }],
      },
    ],
    () => true,
    async () => image(),
  );
  return { calls, result };
}

describe("drawing a photo in its frame", () => {
  it.each([
    ["fill covers the frame, centred", { fit: "fill" }, [-75, 0, 450, 300]],
    ["fit shows it whole, centred", { fit: "fit" }, [0, 50, 300, 200]],
    ["a pan to the right edge", { fit: "fill", panX: 1 }, [-150, 0, 450, 300]],
    ["a zoom", { fit: "fill", zoom: 2 }, [-300, -150, 900, 600]],
    [
      "an automatic crop window",
      { cropScaleX: 0.5, cropScaleY: 0.5, panX: 0.25, panY: 0.25 },
      [0, 0, 300, 200, 0, 0, 300, 300],
    ],
  ] as const)("%s", async (_, crop, args) => {
    const { calls } = await paint(crop);
    expect(calls[0]).toMatchObject({ canvas: "layer 300×300", args });
    expect(calls[1]).toMatchObject({
      canvas: "side",
      args: [100, 50],
      alpha: 1,
      operation: "source-over",
    });
  });

  it("composes layers with their opacity and blending, then resets both", async () => {
    const layer = {
      crop: defaultCrop(),
      adjustments: { brightness: 0, contrast: 0, saturation: 0 },
      visible: true,
    };
    const { calls, result } = await paint(
      {},
      {
        layers: [
          { ...layer, id: "a", photoId: "p", blendMode: "normal", opacity: 1 },
          { ...layer, id: "b", photoId: "p", blendMode: "multiply", opacity: 0.4 },
          { ...layer, id: "c", photoId: "p", blendMode: "screen", opacity: 1, visible: false },
        ],
      },
    );
    const onSide = calls.filter((call) => call.canvas === "side");
    expect(onSide.map((call) => [call.alpha, call.operation])).toEqual([
      [1, "source-over"],
      [0.4, "multiply"],
    ]);
    expect(result.blankFrames).toBe(0);
  });
});
