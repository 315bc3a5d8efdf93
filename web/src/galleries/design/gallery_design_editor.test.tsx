import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { GalleryDesignEditor, type GalleryDesignEditorProps } from "./gallery_design_editor";
import { stubResizeObserver } from "../../lib/testing/page_layout";

const props: GalleryDesignEditorProps = {
  selectionId: "g1",
  galleryTitle: "Wedding",
  studioName: "Studio",
  clientName: "Ana",
  coverPreviewUrl: null,
  coverStorageKey: null,
  previewPhotos: [],
  initialColorTheme: "custom",
  initialCustomColors: { background: "#FFFFFF", text: "#1A1A1A", accent: "#0C5F47" },
  initialSpacing: null,
  initialRoundness: null,
  initialThumbnailSize: null,
  initialCoverTemplate: null,
  initialCoverDate: null,
  defaultCoverDate: null,
  initialFont: null,
  initialMusicSource: null,
  initialMusicUrl: null,
  initialMusicTrackName: null,
  initialMusicStartSeconds: null,
  initialMusicEndSeconds: null,
  onClose: () => {},
  onSaved: () => {},
};

describe("GalleryDesignEditor", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
    stubResizeObserver();
    signedIn.service.on("PATCH", "/selections/g1/design", (request) =>
      jsonResponse(200, request.body),
    );
  });
  afterEach(() => signedIn.restore());

  it("saves a colour typed just before the designer is closed", async () => {
    const onSaved = vi.fn();
    const { unmount } = render(
      <ToastProvider>
        <GalleryDesignEditor {...props} onSaved={onSaved} />
      </ToastProvider>,
    );
    const field = screen.getByRole("textbox", { name: "Background" });
    fireEvent.change(field, { target: { value: "#223344" } });
    // Leaving the field for the back button commits it; the click then closes the designer.
    fireEvent.blur(field);
    unmount();
    await waitFor(() => expect(signedIn.service.count("PATCH", "/selections/g1/design")).toBe(1));
    const sent = signedIn.service.requests.find((r) => r.method === "PATCH")?.body;
    expect(sent).toMatchObject({
      color_theme: "custom",
      custom_colors: { background: "#223344", text: "#1A1A1A", accent: "#0C5F47" },
    });
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
  });
});
