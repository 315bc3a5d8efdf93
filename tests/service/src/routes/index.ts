// Every route family of the API. A new family is one file here plus its fixture records.
import type { RouteFamily } from "../router.ts";
import { accountRoutes } from "./account.ts";
import { authRoutes } from "./auth.ts";
import { siteControlRoutes, siteRoutes } from "./site.ts";
import { teamRoutes } from "./team.ts";

export const routeFamilies: RouteFamily[] = [authRoutes, accountRoutes, teamRoutes];

/** Families served outside /api, without sign-in: the other hosts the application reaches. */
export const siteRouteFamilies: RouteFamily[] = [siteRoutes];

/** Families of the control API that arrange those hosts. */
export const controlRouteFamilies: RouteFamily[] = [siteControlRoutes];
