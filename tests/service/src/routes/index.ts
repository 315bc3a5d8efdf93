// Every route family of the API. A new family is one file here plus its fixture records.
import type { RouteFamily } from "../router.ts";
import { accountRoutes } from "./account.ts";
import { authRoutes } from "./auth.ts";
import { teamRoutes } from "./team.ts";

export const routeFamilies: RouteFamily[] = [authRoutes, accountRoutes, teamRoutes];
