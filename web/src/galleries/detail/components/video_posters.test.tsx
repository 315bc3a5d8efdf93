import { render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { forgetPostersInMemory, writeLocalThumbnail } from "../../../upload/lib/testing";
import { ClientSelectionsPanel } from "./client_activity";
import { HoverVideoPreview } from "./hover_video_preview";

const VIDEO = "https://media.example.test/v/reel/downloads/default.mp4";
const FRAME = "data:image/jpeg;base64,AAAA";

describe("a gallery video without a poster of its own", () => {
  let shell: FakeShell;
  beforeEach(async () => {
    shell = installFakeShell();
    forgetPostersInMemory();
    // A frame of the video taken earlier, kept across restarts.
    await writeLocalThumbnail(VIDEO, FRAME);
    forgetPostersInMemory();
  });
  afterEach(() => shell.restore());

  it.each([
    ["its grid tile", <HoverVideoPreview hovering={false} videoSrc={VIDEO} posterUrl={null} />],
    [
      "the client's selection",
      <ClientSelectionsPanel
        selectionByEmail={[{ email: "lena@example.test", selected_file_names: ["reel.mp4"] }]}
        files={[
          {
            file_id: "v1",
            file_name: "reel.mp4",
            storage_key: "bookings/b1/events/e1/reel.mp4",
            media_type: "video",
            stream_mp4_url: VIDEO,
          },
        ]}
        onClose={() => {}}
      />,
    ],
  ])("shows a frame of the video in %s", async (_, element) => {
    const { container } = render(element);
    await waitFor(() => expect(container.querySelector("img")).toHaveAttribute("src", FRAME));
    expect(screen.getByTestId("video-poster")).toBeInTheDocument();
  });
});
