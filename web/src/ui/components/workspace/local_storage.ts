// The window's local storage behind the workspace rules' storage interface; each call reaches
// local storage afresh, so a storage that throws is caught by the rule that called it.
import type { KeyValueStorage } from "../../../lib";

export const windowLocalStorage: KeyValueStorage = {
  getItem: (key) => window.localStorage.getItem(key),
  setItem: (key, value) => window.localStorage.setItem(key, value),
  removeItem: (key) => window.localStorage.removeItem(key),
};
