// Photo albums: the album model (templates, frame geometry, the document and its conversions),
// the layout rules that propose and lay out spreads, and the page's album data (photo caches,
// generation jobs, the local image cache).
export * from "./model";
export * from "./layout";
export * from "./data";
export * from "./session";
export * from "./window";
