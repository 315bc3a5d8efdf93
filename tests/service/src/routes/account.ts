// The signed-in account.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import { owned } from "./store.ts";

function getMe(ctx: RouteContext): RouteAnswer {
  return [200, { owned_booking_count: owned(ctx, "bookings").length, ...ctx.user }];
}

export const accountRoutes: RouteFamily = (router) => {
  router.get("/me", getMe);
};
