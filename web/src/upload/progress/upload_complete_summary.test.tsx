import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { UploadQueueItem } from "../lib/upload_types";
import { ToastProvider } from "../../ui";
import { UploadCompleteSummary, type GalleryLinkFacts } from "./upload_complete_summary";

const done = (name: string, extra: Partial<UploadQueueItem> = {}): UploadQueueItem => ({
  id: name,
  name,
  path: `/shots/${name}`,
  size: 1000,
  presignedUrl: "",
  contentType: "image/jpeg",
  status: "completed",
  bytesSent: 1000,
  attempts: 0,
  uploadType: "edited",
  uploadMethod: "single",
  ...extra,
});

/** The summary of a finished run of these files, each sent whole. */
function renderSummary(files: UploadQueueItem[], total: number, sentBytes: number) {
  render(
    <ToastProvider>
      <UploadCompleteSummary
        files={files}
        stats={{
          total,
          completed: total,
          failed: 0,
          uploading: 0,
          queued: 0,
          totalBytes: sentBytes,
          sentBytes,
        }}
        uploadType="edited"
        onClear={() => {}}
        onDone={() => {}}
      />
    </ToastProvider>,
  );
}

describe("UploadCompleteSummary", () => {
  it("shows each RAW file once, not its proof beside it", () => {
    const files = [
      done("RAW_1.dng", { originalSize: 1000 }),
      done("RAW_1.proof.jpg", { isProof: true, path: "/tmp/nobra_uploads/RAW_1_proof.jpg" }),
      done("RAW_2.dng"),
      done("RAW_2.proof.jpg", { isProof: true, path: "/tmp/nobra_uploads/RAW_2_proof.jpg" }),
    ];
    renderSummary(files, 2, 4000);
    expect(screen.getByText(/2 photos · 2\.0 KB$/)).toBeTruthy();
    expect(screen.getByTestId("uploaded-collage").children).toHaveLength(2);
  });

  it("says which files were saved under a new name, and from which folder", () => {
    const files = [
      done("IMG_0001.jpg", { path: "/card/day1/IMG_0001.jpg" }),
      done("IMG_0001 (1).jpg", { path: "/card/day2/IMG_0001.jpg", renamedFrom: "IMG_0001.jpg" }),
    ];
    renderSummary(files, 2, 2000);
    expect(screen.getByTestId("renamed-files").textContent).toBe(
      "1 file had the same name as another and was saved under a new name:" +
        "day2/IMG_0001.jpg → IMG_0001 (1).jpg",
    );
  });
});

describe("the link block of a finished run", () => {
  const stats = {
    total: 1,
    completed: 1,
    failed: 0,
    uploading: 0,
    queued: 0,
    totalBytes: 1,
    sentBytes: 1,
  };
  it.each([
    ["finals are offered for download", "edited", "download"],
    ["photos for review are offered for review", "selection", "review"],
  ] as const)("%s, under the client's first name", (_, uploadType, purpose) => {
    const links: GalleryLinkFacts[] = [];
    const onGalleryPublished = () => undefined;
    render(
      <UploadCompleteSummary
        files={[done("a.jpg")]}
        stats={stats}
        clientDisplayName="maria santos"
        uploadType={uploadType}
        galleryUrl="https://galleries.example.test/b/CODE"
        bookingId="b-1"
        onGalleryPublished={onGalleryPublished}
        renderGalleryLink={(link) => {
          links.push(link);
          return <p>link block</p>;
        }}
        onClear={() => {}}
        onDone={() => {}}
      />,
    );
    expect(screen.getByText("link block")).toBeTruthy();
    expect(links.at(-1)).toEqual({
      url: "https://galleries.example.test/b/CODE",
      clientName: "maria santos",
      firstName: "Maria",
      bookingId: "b-1",
      purpose,
      onGalleryPublished,
    });
  });

  it("is left out when the run has no gallery link", () => {
    render(
      <UploadCompleteSummary
        files={[done("a.jpg")]}
        stats={stats}
        galleryUrl={null}
        renderGalleryLink={() => <p>link block</p>}
        onClear={() => {}}
        onDone={() => {}}
      />,
    );
    expect(screen.queryByText("link block")).toBeNull();
  });
});
