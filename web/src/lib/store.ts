// The persistent key-value store every window shares: one JSON file in the per-user data folder.
// Each write is saved at once, so another window that reads the saved file sees it.
import { store } from "./native";

export const APP_STORE_FILE = "nobra-data.json";

export interface AppStore {
  readonly file: string;
  get<T>(key: string): Promise<T | null>;
  set(key: string, value: unknown): Promise<void>;
  delete(key: string): Promise<void>;
  keys(): Promise<string[]>;
  /** The key as last saved on disk (what another window's write left there). */
  readSaved<T>(key: string): Promise<T | null>;
}

let handle: AppStore | null = null;

function openStore(file: string): AppStore {
  return {
    file,
    async get<T>(key: string) {
      const value = await store.get<T>(file, key);
      return value === undefined ? null : value;
    },
    async set(key, value) {
      await store.set(file, key, value);
      await store.save(file);
    },
    async delete(key) {
      await store.delete(file, key);
      await store.save(file);
    },
    keys: () => store.keys(file),
    async readSaved<T>(key: string) {
      const value = await store.readSaved<T>(file, key);
      return value === undefined ? null : value;
    },
  };
}

/** The window's one handle on "nobra-data.json", opened on first use. */
export async function loadAppStore(): Promise<AppStore> {
  handle ??= openStore(APP_STORE_FILE);
  return handle;
}

/** The stored value, or null when the key is absent. */
export async function storeGet<T = unknown>(key: string): Promise<T | null> {
  return (await loadAppStore()).get<T>(key);
}

export async function storeSet(key: string, value: unknown): Promise<void> {
  await (await loadAppStore()).set(key, value);
}

export async function storeDelete(key: string): Promise<void> {
  await (await loadAppStore()).delete(key);
}

/** Every key that starts with the prefix, in the store's order. */
export async function storeKeysWithPrefix(prefix: string): Promise<string[]> {
  const keys = await (await loadAppStore()).keys();
  return keys.filter((key) => key.startsWith(prefix));
}
