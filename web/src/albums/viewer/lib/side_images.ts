// The viewer's page images: every side kept as its small compressed JPEG, and an address (which
// lets the web view decode it) only for the sides of the views within two of the current one.
// Addresses are revoked as the book moves on and all of them when the book goes.
import { keptSides } from "./book";

export interface ObjectUrls {
  create(blob: Blob): string;
  revoke(url: string): void;
}

const browserUrls: ObjectUrls = {
  create: (blob) => URL.createObjectURL(blob),
  revoke: (url) => URL.revokeObjectURL(url),
};

export class SideImages {
  private blobs: (Blob | null)[];
  private readonly urls = new Map<number, string>();

  constructor(
    blobs: readonly (Blob | null)[],
    private readonly objectUrls: ObjectUrls = browserUrls,
  ) {
    this.blobs = [...blobs];
  }

  /** The sides' addresses around `view` (null where a side is not kept). */
  show(view: number): (string | null)[] {
    const kept = keptSides(view, this.blobs.length);
    for (const [index, url] of this.urls) {
      if (!kept.has(index)) {
        this.objectUrls.revoke(url);
        this.urls.delete(index);
      }
    }
    for (const index of kept) {
      const blob = this.blobs[index];
      if (blob && !this.urls.has(index)) this.urls.set(index, this.objectUrls.create(blob));
    }
    return this.blobs.map((_, index) => this.urls.get(index) ?? null);
  }

  get liveUrls(): number {
    return this.urls.size;
  }

  /** Revokes every address and lets the images go. */
  release(): void {
    for (const url of this.urls.values()) this.objectUrls.revoke(url);
    this.urls.clear();
    this.blobs = [];
  }
}
