// The client core, the only layer that talks to the outside: the studio service (REST client,
// endpoints and their records, caches), the shell (`native`), the store, the session, the theme
// and the album hand-offs. Areas and the UI kit import from here only; tests may also use the
// `testing` helpers.
export * from "./api";
export * from "./album";
export * from "./native";
export * from "./theme";
export * from "./workspace";
export * from "./account";
export * from "./api_client";
export * from "./api_error";
export * from "./app_update";
export * from "./caches";
export * from "./config";
export * from "./deep_link";
export * from "./direct_requests";
export * from "./downloads";
export * from "./external_links";
export * from "./file_commands";
export * from "./media_links";
export * from "./pending_invite";
export * from "./platform";
export * from "./query_cache";
export * from "./session";
export * from "./sign_in_request";
export * from "./store";
export * from "./token_payload";
export * from "./upload_commands";
export * from "./use_auth";
export * from "./log";
export * from "./saved_files";
export * from "./native_confirm";
export * from "./remote_bytes";
