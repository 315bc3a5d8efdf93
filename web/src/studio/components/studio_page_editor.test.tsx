import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { Portfolio } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { stubResizeObserver } from "../../lib/testing/page_layout";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { clearPortfolioCache } from "../hooks/use_portfolio";
import { StudioPageEditor } from "./studio_page_editor";

const later = <T,>(value: T, ms = 15) => new Promise<T>((r) => setTimeout(() => r(value), ms));

const page: Portfolio = {
  studioName: "North Light",
  portfolioPhotos: [
    { mediaType: "image", storageKey: "p/hero.jpg", isHero: true, sortOrder: 0 },
    { mediaType: "image", storageKey: "p/work-1.jpg", sortOrder: 1 },
    { mediaType: "image", storageKey: "p/work-2.jpg", sortOrder: 2 },
  ],
};

let signedIn: SignedIn;
/** Lets the test step the native upload: report bytes, then finish it. */
let upload: { fileId: string; finish: () => void } | null;

beforeEach(async () => {
  stubResizeObserver();
  clearPortfolioCache();
  signedIn = await signInForTest();
  upload = null;
  const { service, shell } = signedIn;
  service.on("GET", "/me/portfolio", () => later(jsonResponse(200, page)));
  service.on("PUT", "/me/portfolio", (request) =>
    later(jsonResponse(200, { ...page, ...(request.body as Portfolio) })),
  );
  service.on("POST", "/me/portfolio/presign", () =>
    later(jsonResponse(200, { storageKey: "p/new.jpg", presignedUrl: "http://storage/put" })),
  );
  shell.handle("open_files_dialog", () => later(["/home/ana/new.jpg"]));
  shell.handle(
    "upload_file",
    (args) =>
      new Promise((resolve) => {
        upload = { fileId: String(args.fileId), finish: () => resolve({ success: true }) };
      }),
  );
});
afterEach(() => {
  signedIn.restore();
  vi.unstubAllGlobals();
});

function renderEditor() {
  return render(
    <ToastProvider>
      <StudioPageEditor onOpenRateCard={() => {}} />
    </ToastProvider>,
  );
}

async function uploadFromComputerOnto(openButton: () => HTMLElement) {
  await waitFor(() => expect(screen.getAllByTestId("work-tile")).toHaveLength(2));
  fireEvent.click(openButton());
  fireEvent.click(screen.getByRole("button", { name: /^Upload from computer/ }));
  await waitFor(() => expect(upload).not.toBeNull());
}

/** A progress event from the shell; act() lets the screen catch up before the test reads it. */
const report = (sent: number, fileId = upload!.fileId) =>
  act(() =>
    signedIn.shell.fire("upload-progress", {
      file_id: fileId,
      bytes_sent: sent,
      total_bytes: 2000,
    }),
  );
const finish = () => act(() => upload!.finish());

describe("the editor while a picture uploads", () => {
  it("shows the hero upload's progress from its own events, and drops it once done", async () => {
    renderEditor();
    await uploadFromComputerOnto(() => screen.getByRole("button", { name: "Change hero photo" }));
    const hero = screen.getByTestId("section-hero");
    const bar = within(hero).getByRole("progressbar", { name: "Hero upload" });
    expect(bar).toHaveAttribute("aria-valuetext", "Preparing…");
    expect(within(hero).getByRole("button", { name: "Uploading…" })).toBeDisabled();

    report(850);
    expect(bar).toHaveAttribute("aria-valuenow", "42");
    expect(bar).toHaveTextContent("42%");
    // Another upload's events leave it alone.
    report(1900, "portfolio-work-1");
    expect(bar).toHaveAttribute("aria-valuenow", "42");

    finish();
    await screen.findByText("Hero photo updated");
    expect(screen.queryByRole("progressbar")).toBeNull();
    expect(screen.getByRole("button", { name: "Change hero photo" })).toBeEnabled();
  });

  it("shows a replacement's progress on the tile being replaced only", async () => {
    renderEditor();
    await uploadFromComputerOnto(() => screen.getAllByRole("button", { name: "Replace photo" })[1]);
    expect(upload!.fileId).toMatch(/^portfolio-work-\d+$/);
    report(2000);
    const [first, second] = screen.getAllByTestId("work-tile");
    expect(within(second).getByRole("progressbar")).toHaveAttribute("aria-valuenow", "100");
    expect(within(first).queryByRole("progressbar")).toBeNull();
    expect(within(screen.getByTestId("section-hero")).queryByRole("progressbar")).toBeNull();

    finish();
    await screen.findByText("Replaced");
    expect(screen.queryByRole("progressbar")).toBeNull();
  });
});
