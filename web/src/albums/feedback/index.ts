// The client's feedback in the album editor: the approval badge, the panel of comments and swap
// requests, and the toolbar button that opens it.
export * from "./components/approval_badge";
export * from "./components/client_feedback_panel";
export * from "./components/proofing_comment";
export * from "./components/proofing_summary_card";
export * from "./components/feedback_button";
export type { AlbumProofingState } from "./lib/proofing_state";
