// The signed-in account.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";

function getMe({ user }: RouteContext): RouteAnswer {
  return [200, user];
}

export const accountRoutes: RouteFamily = (router) => {
  router.get("/me", getMe);
};
