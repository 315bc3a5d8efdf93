// The fakes a main window needs to start in a test: the shell answering the calls every window
// makes at start, and a service that knows the signed-in user and the studio's currency.
import { saveAuthTokens } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "../../lib/testing/fake_fetch";
import { preloadSignedInApp } from "../App";

export function installMainWindowFakes(me: Record<string, unknown>) {
  localStorage.clear();
  const shell = installFakeShell();
  shell.handle("app.version", () => "0.5.3");
  shell.handle("deep-link.get_current", () => null);
  shell.handle("updater.check", () => null);
  const service = installFakeFetch();
  service.on("GET", "/me", () => jsonResponse(200, me));
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { currency_code: "USD" }));
  return { shell, service };
}

/**
 * For every test of the file: the main window's fakes with Ana Reyes of North Light Studio signed
 * in. The holder carries the current test's shell and service.
 */
export function signInMainWindowForEachTest(): { shell: FakeShell; service: FakeFetch } {
  const holder = {} as { shell: FakeShell; service: FakeFetch };
  beforeAll(async () => {
    await preloadSignedInApp();
  });
  beforeEach(async () => {
    Object.assign(
      holder,
      installMainWindowFakes({
        _id: "user-ana",
        name: "Ana Reyes",
        studioName: "North Light Studio",
        onboardingCompleted: true,
      }),
    );
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    holder.shell.restore();
  });
  return holder;
}
