// The fakes a main window needs to start in a test: the shell answering the calls every window
// makes at start, and a service that knows the signed-in user and the studio's currency.
import { installFakeShell } from "../../lib/native/testing";
import { installFakeFetch, jsonResponse } from "../../lib/testing/fake_fetch";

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
