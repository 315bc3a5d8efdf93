// A fake shell for page tests: commands answered by handlers the test registers, an in-memory
// store and secrets, and events delivered in this window.
import { NativeError } from "./native_error";
import { deliverEvent, setTransport, type Transport } from "./transport";

type Handler = (args: Record<string, unknown>) => unknown | Promise<unknown>;

/** A built-in answer with no value at all on the wire (a handler's own undefined reads as null). */
const ABSENT = Symbol("absent");

export interface FakeShell {
  /**
   * Answers a command. A handler that throws a NativeError rejects with it; one that throws a
   * string rejects with that message and the code "other", as the shell does.
   */
  handle(cmd: string, handler: Handler): void;
  /** Every call made, in order. */
  calls: { cmd: string; args: Record<string, unknown> }[];
  /** Store files by name, then key. */
  stores: Map<string, Map<string, unknown>>;
  secrets: Map<string, string>;
  /** Events emitted by the page through the shell. */
  emitted: { event: string; payload: unknown; target?: string }[];
  /** Delivers an event to this window as the native tier would. */
  fire(event: string, payload?: unknown): void;
  restore(): void;
}

export function installFakeShell(): FakeShell {
  const handlers = new Map<string, Handler>();
  const stores = new Map<string, Map<string, unknown>>();
  const secrets = new Map<string, string>();
  const calls: FakeShell["calls"] = [];
  const emitted: FakeShell["emitted"] = [];
  const storeOf = (args: Record<string, unknown>) => {
    const file = String(args.file);
    let store = stores.get(file);
    if (!store) {
      store = new Map();
      stores.set(file, store);
    }
    return store;
  };
  const clone = (value: unknown) => (value === undefined ? null : structuredClone(value));
  // A key the store does not hold comes back without a value, the loosest answer the wire
  // allows, so the page's own fallback to null is what the tests see.
  const stored = (args: Record<string, unknown>) => {
    const store = storeOf(args);
    const key = String(args.key);
    return store.has(key) ? clone(store.get(key)) : ABSENT;
  };

  const builtins: Record<string, Handler> = {
    "store.get": stored,
    "store.set": (a) => void storeOf(a).set(String(a.key), clone(a.value)),
    "store.delete": (a) => storeOf(a).delete(String(a.key)),
    "store.save": () => null,
    "store.entries": (a) => [...storeOf(a).entries()].map(([k, v]) => [k, clone(v)]),
    "store.keys": (a) => [...storeOf(a).keys()],
    // Every write saves at once here, so the saved file and the open store agree.
    "store.read_saved": stored,
    "secrets.get": (a) => secrets.get(String(a.key)) ?? null,
    "secrets.set": (a) => void secrets.set(String(a.key), String(a.value)),
    "secrets.delete": (a) => void secrets.delete(String(a.key)),
    "event.emit": (a) => {
      emitted.push({ event: String(a.event), payload: a.payload });
      deliverEvent({ event: String(a.event), payload: a.payload });
      return null;
    },
    "event.emit_to": (a) => {
      emitted.push({ event: String(a.event), payload: a.payload, target: String(a.target) });
      return null;
    },
  };

  const transport: Transport = {
    async call(cmd, args) {
      calls.push({ cmd, args });
      const handler = handlers.get(cmd) ?? builtins[cmd];
      if (!handler) throw new NativeError("not_found", `Command ${cmd} not found`);
      let value: unknown;
      try {
        value = await handler(args);
      } catch (failure) {
        throw typeof failure === "string" ? new NativeError("other", failure) : failure;
      }
      if (value === ABSENT) return undefined;
      return value === undefined ? null : value;
    },
  };
  const restoreTransport = setTransport(transport);

  return {
    handle: (cmd, handler) => void handlers.set(cmd, handler),
    calls,
    stores,
    secrets,
    emitted,
    fire: (event, payload = null) => deliverEvent({ event, payload }),
    restore: restoreTransport,
  };
}
