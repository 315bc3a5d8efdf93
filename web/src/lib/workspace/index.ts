// The studio teams' access model and the workspace choice (own studio or a studio membership),
// shared by the frame, the team screens and the dialogs that act on behalf of a studio.
export * from "./permissions";
export * from "./workspace";
