// The frame's pure rules: areas, navigation and window routes.
export * from "./areas";
export * from "./navigation";
export * from "./window_routes";
