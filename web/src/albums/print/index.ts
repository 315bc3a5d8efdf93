// The print plan of an album export: what is printed, at what size, under which names, the
// lab's print-spec sheet and the JPEG density. Pure logic; the export run lives in ../export.
export * from "./sides";
export * from "./folder_names";
export * from "./print_spec";
export * from "./jpeg_density";
export * from "./placement";
export * from "./draw";
