import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { Selection } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import type { PickerGalleryGroup, PortfolioCandidate } from "../lib/gallery_candidates";
import { PortfolioGalleryPicker } from "./portfolio_gallery_picker";

const later = <T,>(value: T, ms = 15) => new Promise<T>((r) => setTimeout(() => r(value), ms));

const groups: PickerGalleryGroup[] = [
  {
    booking: { name: "Okafor wedding" },
    events: [
      { id: "ev-church", name: "Church", status: "delivered", total_photos: 3 },
      { id: "ev-draft", name: "Still culling", status: "draft", total_photos: 40 },
    ],
  },
  {
    booking: { name: "Bello portraits" },
    events: [{ id: "ev-studio", name: "", status: "edited", total_photos: 0 }],
  },
];

const church = {
  files: [
    { file_name: "a.jpg", storage_key: "k/a.jpg" },
    { file_name: "b.jpg", storage_key: "k/b.jpg" },
    { file_name: "c.jpg", storage_key: "k/c.jpg" },
    { file_name: "walk.mp4", stream_uid: "st-walk", stream_status: "ready" },
  ],
} as unknown as Selection;

let signedIn: SignedIn;
beforeEach(async () => {
  signedIn = await signInForTest();
});
afterEach(() => signedIn.restore());

function renderPicker(
  props: { freeSlots?: number; keysOnPage?: string[]; onClose?: () => void } = {},
) {
  const confirmed: PortfolioCandidate[][] = [];
  const onClose = props.onClose ?? vi.fn();
  const view = render(
    <PortfolioGalleryPicker
      open
      onClose={onClose}
      groups={groups}
      keysOnPage={new Set(props.keysOnPage ?? [])}
      freeSlots={props.freeSlots ?? 1}
      onConfirm={(chosen) => confirmed.push(chosen)}
    />,
  );
  return { confirmed, onClose, view };
}

const tile = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });

async function openChurch() {
  fireEvent.click(screen.getByRole("button", { name: /^Church/ }));
  await waitFor(() => expect(screen.getByRole("img", { name: "a.jpg" })).toBeInTheDocument());
}

describe("the gallery picker", () => {
  it("lists delivered and edited galleries only, with their counts", () => {
    renderPicker();
    const rows = screen
      .getAllByRole("button")
      .filter((b) => b.textContent !== "" && !b.getAttribute("aria-label"));
    expect(rows.map((r) => r.textContent)).toEqual([
      "ChurchOkafor wedding · 3",
      "UntitledBello portraits",
    ]);
  });

  it.each([
    ["  OKAFOR ", ["Church"]],
    ["bello", ["Untitled"]],
    ["nothing like it", []],
  ])("searching %j keeps %j", (search, titles) => {
    renderPicker();
    fireEvent.change(screen.getByPlaceholderText("Search galleries…"), {
      target: { value: search },
    });
    for (const title of ["Church", "Untitled"]) {
      expect(screen.queryByText(title) !== null).toBe(titles.includes(title));
    }
    expect(screen.queryByText("No galleries match your search.") !== null).toBe(
      titles.length === 0,
    );
  });

  it("shows placeholders while the gallery loads, then its photos and ready videos", async () => {
    signedIn.service.on("GET", "/selections/ev-church", () => later(jsonResponse(200, church)));
    renderPicker();
    fireEvent.click(screen.getByRole("button", { name: /^Church/ }));
    // The dialog lives in a portal under the body.
    const placeholders = () => document.body.querySelectorAll(".animate-pulse");
    expect(placeholders()).toHaveLength(10);
    await waitFor(() => expect(screen.getByRole("img", { name: "walk.mp4" })).toBeInTheDocument());
    expect(placeholders()).toHaveLength(0);
    expect(screen.getAllByRole("img").map((img) => img.getAttribute("alt"))).toEqual([
      "a.jpg",
      "b.jpg",
      "c.jpg",
      "walk.mp4",
    ]);
  });

  it("shows the service's refusal when the gallery cannot be loaded", async () => {
    signedIn.service.on("GET", "/selections/ev-church", () =>
      later(jsonResponse(500, { error: "Gallery is archived" })),
    );
    renderPicker();
    fireEvent.click(screen.getByRole("button", { name: /^Church/ }));
    expect(await screen.findByText("Gallery is archived")).toBeInTheDocument();
  });

  it("takes no second tile with one free slot, and none already on the page", async () => {
    signedIn.service.on("GET", "/selections/ev-church", () => later(jsonResponse(200, church)));
    const { confirmed } = renderPicker({ freeSlots: 1, keysOnPage: ["k/a.jpg"] });
    await openChurch();
    const onPage = tile("a.jpg");
    expect(onPage).toBeDisabled();
    expect(within(onPage).getByText("In portfolio")).toBeInTheDocument();
    const add = screen.getByRole("button", { name: /^Add \d+ to portfolio$/ });
    expect(add).toBeDisabled();

    fireEvent.click(tile("b.jpg"));
    fireEvent.click(tile("c.jpg"));
    expect(tile("b.jpg")).toHaveAttribute("aria-pressed", "true");
    expect(tile("c.jpg")).toHaveAttribute("aria-pressed", "false");
    expect(screen.getByText("1 selected · 1 slot left")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "Add 1 to portfolio" }));
    expect(confirmed.map((chosen) => chosen.map((c) => c.key))).toEqual([["k/b.jpg"]]);
  });

  it("confirms the chosen tiles in the gallery's order, a video as a video", async () => {
    signedIn.service.on("GET", "/selections/ev-church", () => later(jsonResponse(200, church)));
    const { confirmed, onClose } = renderPicker({ freeSlots: 12 });
    await openChurch();
    fireEvent.click(tile("walk.mp4"));
    fireEvent.click(tile("b.jpg"));
    expect(screen.getByText("2 selected")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Add 2 to portfolio" }));
    expect(confirmed).toHaveLength(1);
    expect(confirmed[0].map((c) => [c.key, c.item.mediaType])).toEqual([
      ["k/b.jpg", "image"],
      ["st-walk", "video"],
    ]);
    expect(onClose).toHaveBeenCalled();
  });

  it("goes back to the list, and starts afresh when opened again", async () => {
    signedIn.service.on("GET", "/selections/ev-church", () => later(jsonResponse(200, church)));
    const { view } = renderPicker({ freeSlots: 12 });
    fireEvent.change(screen.getByPlaceholderText("Search galleries…"), {
      target: { value: "church" },
    });
    await openChurch();
    fireEvent.click(tile("b.jpg"));
    fireEvent.click(screen.getByRole("button", { name: "Back to galleries" }));
    expect(screen.getByRole("heading", { name: "Choose from gallery" })).toBeInTheDocument();

    const reopen = (open: boolean) =>
      view.rerender(
        <PortfolioGalleryPicker
          open={open}
          onClose={() => {}}
          groups={groups}
          keysOnPage={new Set()}
          freeSlots={12}
          onConfirm={() => {}}
        />,
      );
    reopen(false);
    reopen(true);
    expect(screen.getByPlaceholderText("Search galleries…")).toHaveValue("");
    await openChurch();
    expect(screen.getByText("0 selected")).toBeInTheDocument();
  });

  it("says so when the studio has no delivered gallery", () => {
    render(
      <PortfolioGalleryPicker
        open
        onClose={() => {}}
        groups={[{ booking: { name: "x" }, events: [{ id: "e", status: "draft" }] }]}
        keysOnPage={new Set()}
        freeSlots={1}
        onConfirm={() => {}}
      />,
    );
    expect(
      screen.getByText("No delivered galleries yet — deliver photos to a gallery first."),
    ).toBeInTheDocument();
  });
});
