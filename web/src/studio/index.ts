// The Studio area: the public studio page's editor, its model and its media.
// Other areas import from here only.
export { StudioPageEditor, type StudioPageEditorProps } from "./components/studio_page_editor";
export { usePortfolio, clearPortfolioCache, type PortfolioState } from "./hooks/use_portfolio";
export {
  uploadPortfolioMedia,
  portfolioItemPreviewUrl,
  fileNameOfPath,
} from "./lib/portfolio_media";
export {
  PORTFOLIO_LIMIT,
  portfolioItemKey,
  portfolioItemKeys,
  freeSlots,
} from "./lib/portfolio_items";
export { studioPageUrl } from "./lib/page_address";
export { serviceNumeral } from "./lib/service_numeral";
