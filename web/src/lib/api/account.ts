import { getJson } from "./json";
import type { User } from "./records";

export function getMe(): Promise<User> {
  return getJson<User>("/me");
}
