import { fireEvent, render, screen, within } from "@testing-library/react";
import type { PortfolioItem, Service } from "../../lib";
import { draftOf, type PageDraft } from "../lib/page_draft";
import { liveWarning, studioPageUrl } from "../lib/page_address";
import { stubResizeObserver } from "../../lib/testing/page_layout";
import { addDialogDescription } from "./add_to_portfolio_dialog";
import { StudioPagePreview, type StudioPagePreviewProps } from "./studio_page_preview";

const photo = (key: string, extra: Partial<PortfolioItem> = {}): PortfolioItem => ({
  mediaType: "image",
  storageKey: key,
  ...extra,
});

function renderPreview(draft: Partial<PageDraft>, extra: Partial<StudioPagePreviewProps> = {}) {
  const noop = () => {};
  return render(
    <StudioPagePreview
      draft={{ ...draftOf(null), ...draft }}
      loading={false}
      inquiryEnabled
      monogram="NL"
      services={[]}
      addOns={[]}
      uploading={new Set()}
      uploadProgress={new Map()}
      drafting={false}
      onEditText={noop}
      onOpenAdd={noop}
      onRemoveHero={noop}
      onRemoveWork={noop}
      onMoveWork={noop}
      onCommitFraming={noop}
      onDraftBio={noop}
      onOpenRateCard={noop}
      {...extra}
    />,
  );
}

const hidden = (key: string) =>
  draftOf(null).sections.map((s) => (s.key === key ? { ...s, visible: false } : s));
const withBand = [photo("h", { isHero: true }), photo("b", { isBand: true }), photo("w")];

describe("the studio page preview", () => {
  beforeEach(() => stubResizeObserver());
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ["everything shown", draftOf(null).sections, true],
    ["work hidden", hidden("work"), false],
    ["rate card hidden", hidden("rateCard"), false],
  ])("with %s the band shows or not", (_, sections, shown) => {
    renderPreview({ items: withBand, sections });
    expect(screen.queryByTestId("section-band") !== null).toBe(shown);
  });

  it("shows the hero's picture as the band when there is no band item", () => {
    renderPreview({ items: [photo("h", { isHero: true })] });
    expect(screen.getByTestId("section-band")).toBeInTheDocument();
    expect(within(screen.getByTestId("section-band")).queryByLabelText("Zoom")).toBeNull();
  });

  it("shows a hero video's poster when the video cannot play", () => {
    const video: PortfolioItem = {
      mediaType: "video",
      streamUid: "s1",
      streamMp4Url: "http://127.0.0.1:1/s1.mp4",
      streamMp4Ready: true,
      posterStorageKey: "portfolio/poster.jpg",
      isHero: true,
    };
    renderPreview({ items: [video], sections: hidden("work") });
    const hero = screen.getByTestId("section-hero");
    expect(hero.querySelector("video")).not.toBeNull();
    fireEvent.error(hero.querySelector("video")!);
    expect(hero.querySelector("video")).toBeNull();
    expect(within(hero).getByTestId("hero-image").getAttribute("src")).toContain("poster.jpg");
  });

  it("leaves the inquiry section out while prices are hidden", () => {
    renderPreview({ rateCardPricesVisible: false });
    expect(screen.queryByTestId("section-inquiry")).toBeNull();
    renderPreview({ rateCardPricesVisible: true });
    expect(screen.getByTestId("section-inquiry")).toBeInTheDocument();
  });

  it("numbers eleven services I to X and then 11, skipping inactive ones", () => {
    const services = Array.from({ length: 12 }, (_, i): Service => ({
      _id: `s${i}`,
      name: `Package ${i}`,
      basePrice: 100,
      isActive: i !== 3,
    }));
    renderPreview({}, { services });
    const labels = screen
      .getAllByTestId("rate-card-service")
      .map((row) => row.firstChild?.textContent);
    expect(labels).toEqual(["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "11"]);
  });

  it.each([
    [11, true],
    [12, false],
  ])("with %i items the add tile shows: %s", (count, shown) => {
    const items = Array.from({ length: count }, (_, i) => photo(`k${i}`));
    renderPreview({ items });
    expect(screen.queryByRole("button", { name: "Add photo" }) !== null).toBe(shown);
  });
});

describe("the editor's texts", () => {
  it.each([
    [0, "Portfolio is full — remove a photo to add more."],
    [1, "1 slot remaining (11/12 used)"],
    [5, "5 slots remaining (7/12 used)"],
  ])("describes %i free slots", (free, text) => expect(addDialogDescription(free)).toBe(text));

  it.each([
    [false, false, false, null],
    [true, false, false, "Your page is live but has no hero photo — set one before sharing."],
    [
      true,
      true,
      false,
      "Page is live without inquiries — turn on Get in Touch so clients can reach you.",
    ],
    [true, true, true, null],
  ])("warns a page live=%s hero=%s inquiries=%s", (live, hero, inquiry, text) => {
    expect(liveWarning(live, hero, inquiry)).toBe(text);
  });

  it("gives Preview and Copy one address, its slug encoded", () => {
    expect(studioPageUrl("north light/ü")).toMatch(/\/studio\/north%20light%2F%C3%BC$/);
  });
});
