// One studio's records of a kind, as the routes meet them: listed, found by the id in the route,
// added under a new id, changed field by field through rules, and removed.
import type { RouteContext } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { type Body, findOwned, newId, owned, remove, userId } from "./store.ts";

/** What a field of the body becomes on the record; a rule may refuse the value with fail(). */
export type FieldRule = (value: unknown, body: Body) => unknown;

/** The value as sent. */
export const asSent: FieldRule = (value) => value;

/** Copies the body's fields that have a rule, each through its rule; answers the record. */
export function applyFields(record: ServiceRecord, body: Body, rules: Record<string, FieldRule>) {
  for (const [key, rule] of Object.entries(rules))
    if (key in body) record[key] = rule(body[key], body);
  return record;
}

export class OwnedCollection {
  constructor(
    /** The collection's name in the state. */
    readonly name: string,
    /** What a record is called in refusals ("<what> not found"). */
    readonly what: string,
    /** The route parameter holding a record's id. */
    readonly idParam: string,
    /** The prefix of new ids. */
    readonly idPrefix: string,
    /** The field holding a record's id. */
    readonly idKey: "id" | "_id" = "id",
  ) {}

  list(ctx: RouteContext): ServiceRecord[] {
    return owned(ctx, this.name);
  }

  find(ctx: RouteContext): ServiceRecord {
    return findOwned(ctx, this.name, ctx.params[this.idParam], this.what);
  }

  /** A new record of the signed-in studio from the given fields, stored. */
  add(ctx: RouteContext, fields: ServiceRecord): ServiceRecord {
    const record = { [this.idKey]: newId(this.idPrefix), owner_id: userId(ctx), ...fields };
    ctx.state.collection(this.name).push(record);
    return record;
  }

  remove(ctx: RouteContext, record: ServiceRecord = this.find(ctx)): void {
    remove(ctx.state, this.name, record);
  }
}
