export * from "./use_album_create_flow";
export * from "./use_album_library";
export * from "./use_bulk_delete";
