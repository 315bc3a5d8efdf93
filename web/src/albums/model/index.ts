// The album model: templates and their geometry, frame rules, the document and its conversions
// to and from the service's album format. Pure logic, shared by every album screen and export.
export * from "./types";
export * from "./ids";
export * from "./limits";
export * from "./templates";
export * from "./slots";
export * from "./crop";
export * from "./covers";
export * from "./frame_rules";
export * from "./render";
export * from "./layers";
export * from "./spreads";
export * from "./page_layout";
export * from "./photos";
export * from "./size_records";
export * from "./untrusted";
export * from "./from_server";
export * from "./to_server";
