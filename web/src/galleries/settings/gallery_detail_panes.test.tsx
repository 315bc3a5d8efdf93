import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { ToastProvider } from "../../ui";
import type { GalleryDetail } from "../detail/lib/types";
import { GalleryDetailPanes } from "./gallery_detail_panes";

/** A gallery of many files that counts how often its file lists are read. */
function countedGallery(files: number) {
  const reads = { count: 0 };
  const list = Array.from({ length: files }, (_, i) => ({
    file_name: `IMG_${i}.jpg`,
    storage_key: `key-${i}`,
  }));
  const detail = { _id: "gallery-1", event_title: "Wedding" } as unknown as GalleryDetail;
  for (const field of ["files", "edited_files"] as const) {
    Object.defineProperty(detail, field, {
      get: () => {
        reads.count += 1;
        return field === "files" ? list : [];
      },
    });
  }
  return { detail, reads };
}

describe("the panes of an open gallery", () => {
  it("leave the gallery's files alone while the designer is closed", () => {
    const { detail, reads } = countedGallery(5000);
    const props = {
      detail,
      bookingId: "booking-1",
      studioName: "Studio",
      settingsOpen: false,
      designerOpen: false,
      onCloseSettings: () => {},
      onCloseDesigner: () => {},
      onSaved: () => {},
    };
    const panes = () => (
      <ToastProvider>
        <GalleryDetailPanes {...props} />
      </ToastProvider>
    );
    const { rerender } = render(panes());
    rerender(panes());
    expect(reads.count).toBe(0);
  });
});
