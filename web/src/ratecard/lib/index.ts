export * from "./catalog";
export * from "./pricing_rules";
export * from "./editor_form";
export * from "./tax_form";
export * from "./import_files";
export * from "./shares";
export * from "./import_dialog_text";
