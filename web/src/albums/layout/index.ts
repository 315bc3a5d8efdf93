// Layout rules of the album designer: suggestions, template scoring, frames for a template, and
// which spreads the user made their own. Pure logic.
export * from "./photo_measures";
export * from "./scoring";
export * from "./suggestions";
export * from "./frames";
export * from "./protection";
export * from "./photo_search";
export * from "./replacements";
export * from "./empty_pages";
export * from "./regeneration";
