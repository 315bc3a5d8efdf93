// The album editor's session work: autosave, layouts built and rebuilt through the generator,
// the service's later refinement, and saved versions.
export * from "./lib/save_status";
export * from "./lib/draft_saver";
export * from "./lib/autosave_timer";
export * from "./lib/persist_draft";
export * from "./hooks/use_autosave";
export * from "./lib/auto_layout";
export * from "./lib/regenerate";
export * from "./lib/versions";
export * from "./components/regenerate_album_dialog";
export * from "./components/album_history_dialog";
export * from "./hooks/use_ai_quality_refinement";
export * from "./lib/page_budget_report";
export * from "./hooks/use_page_budget_report";
export * from "./components/page_budget_report_dialog";
