import { render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { DownloadsProvider, ToastProvider } from "../../../ui";
import { clearGalleryCaches } from "../../lib/gallery_caches";
import { GalleryDetailScreen } from "./gallery_detail_screen";
import { stubResizeObserver } from "../../../lib/testing/page_layout";

const gallery = {
  _id: "g1",
  booking_id: "b1",
  booking_name: "Wedding",
  event_title: "Ceremony",
  selection_status: "new",
  files: [{ file_id: "f1", file_name: "IMG_1.jpg", storage_key: "k/IMG_1.jpg" }],
};

describe("GalleryDetailScreen", () => {
  let signedIn: SignedIn;

  beforeEach(async () => {
    signedIn = await signInForTest();
    stubResizeObserver();
    clearGalleryCaches();
    // Each answer names its load, so the test can wait for the one it expects to be shown.
    let loads = 0;
    signedIn.service.on("GET", "/selections/g1", async () => {
      loads += 1;
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, { ...gallery, booking_name: `Wedding ${loads}` });
    });
  });
  afterEach(() => signedIn.restore());

  const screenWith = (refreshTrigger: number) => (
    <ToastProvider>
      <DownloadsProvider>
        <GalleryDetailScreen selectionId="g1" onBack={() => {}} refreshTrigger={refreshTrigger} />
      </DownloadsProvider>
    </ToastProvider>
  );

  it("loads an opened gallery once, and again at each later refresh", async () => {
    // Earlier refreshes of the session left the counter above 0 when the gallery opens.
    // A second load asked for on opening would go out before the first answer is shown.
    const { rerender } = render(screenWith(3));
    await screen.findByText("Wedding 1", { exact: false });
    expect(signedIn.service.count("GET", "/selections/g1")).toBe(1);

    rerender(screenWith(4));
    await screen.findByText("Wedding 2", { exact: false });
    expect(signedIn.service.count("GET", "/selections/g1")).toBe(2);
  });
});
