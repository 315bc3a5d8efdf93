import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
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

  it("asks the collections column again at each refresh, so its counts follow the files", async () => {
    signedIn.service.on("GET", "/bookings/b1/events", async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, [{ _id: "g1", title: "Ceremony", files: gallery.files }]);
    });
    const asked = () => signedIn.service.count("GET", "/bookings/b1/events");
    const withColumn = (refreshTrigger: number) => (
      <ToastProvider>
        <DownloadsProvider>
          <GalleryDetailScreen
            selectionId="g1"
            onBack={() => {}}
            onSelectCollection={() => {}}
            refreshTrigger={refreshTrigger}
          />
        </DownloadsProvider>
      </ToastProvider>
    );
    const { rerender } = render(withColumn(1));
    await screen.findByText("1 photo");
    expect(asked()).toBe(1);

    rerender(withColumn(2));
    await waitFor(() => expect(asked()).toBe(2));
    await waitFor(() => expect(signedIn.service.count("GET", "/selections/g1")).toBe(2));
  });

  it("adds a collection to the booking from the collections column", async () => {
    const collections: { _id: string; title: string; files: unknown[] }[] = [
      { _id: "g1", title: "Ceremony", files: gallery.files },
    ];
    signedIn.service.on("GET", "/bookings/b1/events", async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, collections);
    });
    signedIn.service.on("POST", "/bookings/b1/events", async (request) => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      const made = { _id: "g2", title: (request.body as { title: string }).title, files: [] };
      collections.push(made);
      return jsonResponse(201, made);
    });
    render(
      <ToastProvider>
        <DownloadsProvider>
          <GalleryDetailScreen selectionId="g1" onBack={() => {}} onSelectCollection={() => {}} />
        </DownloadsProvider>
      </ToastProvider>,
    );
    const column = await screen.findByRole("navigation");
    await within(column).findByText("Ceremony");
    fireEvent.click(within(column).getByRole("button", { name: "+ New Collection" }));
    fireEvent.change(await screen.findByRole("textbox", { name: "Collection name" }), {
      target: { value: "Henna night" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Create" }));

    expect(await within(column).findByText("Henna night")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(signedIn.service.requests.find((r) => r.method === "POST")?.body).toEqual({
      title: "Henna night",
    });
  });
});
