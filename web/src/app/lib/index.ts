// The frame's pure rules: permissions, workspaces, areas and window routes.
export * from "./areas";
export * from "./navigation";
export * from "./permissions";
export * from "./window_routes";
export * from "./workspace";
