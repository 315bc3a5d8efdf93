// Records of which each studio (or user) has one: settings, the studio page, preferences.
import type { RouteContext } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { userId } from "./store.ts";

/** The record of `name` for the signed-in user (by `owner_id`), made from defaults when absent. */
export function settingsOf(
  ctx: RouteContext,
  name: string,
  defaults: () => ServiceRecord,
  key = "owner_id",
  ownerId = userId(ctx),
): ServiceRecord {
  const list = ctx.state.collection(name);
  let record = list.find((r) => r[key] === ownerId);
  if (!record) {
    record = { ...defaults(), [key]: ownerId };
    list.push(record);
  }
  return record;
}

/** The record without its owner key. */
export function withoutKey(record: ServiceRecord, key = "owner_id"): ServiceRecord {
  const copy = { ...record };
  delete copy[key];
  return copy;
}
