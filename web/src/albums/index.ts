// Photo albums: the album model (templates, frame geometry, the document and its conversions)
// and the layout rules that propose and lay out spreads.
export * from "./model";
export * from "./layout";
