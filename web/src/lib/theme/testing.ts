// A controllable system colour scheme for tests (jsdom has no media queries).
export interface FakeColourScheme {
  setLight(light: boolean): void;
  restore(): void;
}

export function fakeColourScheme(light: boolean): FakeColourScheme {
  const listeners = new Set<() => void>();
  let matches = light;
  const query = {
    get matches() {
      return matches;
    },
    media: "(prefers-color-scheme: light)",
    addEventListener: (_type: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: string, listener: () => void) => listeners.delete(listener),
  };
  const previous = Object.getOwnPropertyDescriptor(window, "matchMedia");
  Object.defineProperty(window, "matchMedia", {
    configurable: true,
    writable: true,
    value: () => query,
  });
  return {
    setLight(next) {
      matches = next;
      for (const listener of [...listeners]) listener();
    },
    restore() {
      if (previous) Object.defineProperty(window, "matchMedia", previous);
      else delete (window as { matchMedia?: unknown }).matchMedia;
    },
  };
}
export { resetThemeStateForTests } from "./use_theme";
