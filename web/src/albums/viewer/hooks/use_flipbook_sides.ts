// The book's page images for the flip view: rendered whenever the list of spreads changes, with
// the progress on the way, then decoded around the opening view before the book is shown. A run
// overtaken by a newer list or by leaving the view is dropped; images are released on change
// and at unmount.
import { useEffect, useRef, useState } from "react";
import { photoIndex, type AlbumDocument } from "../../model";
import type { BookSide } from "../lib/book";
import { screenTextureIo } from "../lib/screen_textures";
import { SideImages, type ObjectUrls } from "../lib/side_images";
import { renderFlipbookTextures } from "../lib/textures";

export type RenderSides = (
  doc: AlbumDocument,
  onProgress: (done: number, total: number) => void,
) => Promise<{ sides: BookSide[]; blobs: Blob[] }>;

export type FlipbookSidesState =
  | { kind: "preparing"; done: number; total: number }
  | { kind: "ready"; sides: BookSide[]; images: SideImages }
  | { kind: "failed"; message: string };

export interface FlipbookSidesOptions {
  render?: RenderSides;
  objectUrls?: ObjectUrls;
  /** Waits until the browser has decoded the image at the address. */
  decode?: (url: string) => Promise<void>;
}

const renderOnScreen: RenderSides = (doc, onProgress) =>
  renderFlipbookTextures(doc, photoIndex(doc.photos), screenTextureIo(doc.bookingId), onProgress);

async function decodeInPage(url: string): Promise<void> {
  const image = new Image();
  image.src = url;
  if (typeof image.decode === "function") await image.decode().catch(() => undefined);
}

export function useFlipbookSides(
  doc: AlbumDocument,
  openingView: (sides: BookSide[]) => number,
  options: FlipbookSidesOptions = {},
): FlipbookSidesState {
  const [state, setState] = useState<FlipbookSidesState>({ kind: "preparing", done: 0, total: 0 });
  const latest = useRef({ doc, openingView, options });
  latest.current = { doc, openingView, options };
  const spreadIds = doc.spreads.map((spread) => spread.id).join("\n");

  useEffect(() => {
    let alive = true;
    let images: SideImages | null = null;
    const { doc: current, openingView: open, options: given } = latest.current;
    const render = given.render ?? renderOnScreen;
    const decode = given.decode ?? decodeInPage;
    setState({ kind: "preparing", done: 0, total: 0 });
    render(current, (done, total) => {
      if (alive) setState({ kind: "preparing", done, total });
    })
      .then(async ({ sides, blobs }) => {
        if (!alive) return;
        images = new SideImages(blobs, given.objectUrls);
        const urls = images.show(open(sides));
        await Promise.all(urls.flatMap((url) => (url ? [decode(url)] : [])));
        if (alive) setState({ kind: "ready", sides, images });
      })
      .catch((error: unknown) => {
        if (alive) {
          setState({
            kind: "failed",
            message: (error instanceof Error && error.message) || "Could not prepare the book",
          });
        }
      });
    return () => {
      alive = false;
      images?.release();
    };
  }, [spreadIds]);

  return state;
}
