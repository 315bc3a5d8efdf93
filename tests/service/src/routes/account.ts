// The signed-in account.
import type { RouteFamily } from "../router.ts";

export const accountRoutes: RouteFamily = (router) => {
  router.add({ method: "GET", pattern: "/me", handler: ({ user }) => [200, user] });
};
