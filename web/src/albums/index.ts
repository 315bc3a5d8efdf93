// Photo albums: the album model (templates, frame geometry, the document and its conversions).
export * from "./model";
