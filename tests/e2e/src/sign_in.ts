// Signing the test app in against the local studio service, and reading what the service saw.
import {
  chmodSync,
  existsSync,
  mkdirSync,
  readFileSync,
  writeFileSync,
} from "node:fs";
import { join } from "node:path";
import { startAgain, type RunningApp } from "./app.ts";
import { invoke } from "./page.ts";
import { control } from "./service.ts";

export interface LogEntry {
  seq: number;
  method: string;
  path: string;
  status: number;
  authorized: boolean;
  fault?: number;
  platform?: string;
  /** The request's JSON body, secrets masked. */
  body?: unknown;
}

export const SIGNED_IN = '[data-testid="signed-in-as"]';
export const SIGN_IN_SCREEN = '[data-testid="sign-in-screen"]';

/** The API requests the service logged (paths without the /api prefix are site requests). */
export function apiLog(): Promise<LogEntry[]> {
  return control<LogEntry[]>("GET", "/log").then((entries) =>
    entries.filter((e) => e.path.startsWith("/api/")),
  );
}

/**
 * Makes the home's default web browser a script that writes each address it is given to
 * `opened.txt`, so the opener's launches stay harmless and can be read back.
 */
export function installBrowserStub(home: string): string {
  const opened = join(home, "opened.txt");
  const script = join(home, "browser.sh");
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(script, 0o755);
  const applications = join(home, "data/applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, "nobra-test-browser.desktop"),
    "[Desktop Entry]\nType=Application\nName=Test browser\n" +
      `Exec=${script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n`,
  );
  mkdirSync(join(home, "config"), { recursive: true });
  writeFileSync(
    join(home, "config/mimeapps.list"),
    "[Default Applications]\nx-scheme-handler/http=nobra-test-browser.desktop;\n" +
      "x-scheme-handler/https=nobra-test-browser.desktop;\n",
  );
  return opened;
}

/** The addresses the stub browser was asked to open so far. */
export function openedUrls(home: string): string[] {
  const opened = join(home, "opened.txt");
  return existsSync(opened)
    ? readFileSync(opened, "utf8").split("\n").filter(Boolean)
    : [];
}

/** Polls until the value is truthy. */
export async function eventually<T>(
  read: () => T | Promise<T>,
  what: string,
  timeoutMs = 15_000,
): Promise<NonNullable<T>> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (value) return value as NonNullable<T>;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** Hands a link to the running app through a second start of the program, as the desktop does. */
export async function deliverLink(
  app: RunningApp,
  link: string,
  binary?: string,
) {
  const status = await startAgain(app.home, [link], binary);
  if (status !== 0) throw new Error(`the second start exited with ${status}`);
}

/** The text of "Signed in as …" once it shows. */
export function signedInText(
  app: RunningApp,
  timeoutMs = 15_000,
): Promise<string> {
  return app.session.waitUntil<string>(
    `document.querySelector('${SIGNED_IN}')?.textContent`,
    timeoutMs,
  );
}

/**
 * The whole sign-in: "Continue with Google" (the stub browser receives the start page), then
 * the service's code link handed over by a second start of the program.
 */
export async function signInThroughLink(
  app: RunningApp,
  binary?: string,
): Promise<string> {
  const before = openedUrls(app.home).length;
  await (await app.session.waitFor('[data-testid="sign-in-google"]')).click();
  await eventually(
    () => openedUrls(app.home).length > before,
    "the browser to open",
  );
  const { link } = await control<{ link: string }>("POST", "/codes", {});
  await deliverLink(app, link, binary);
  return signedInText(app);
}

/** Stores a session the service minted as the app's own (takes effect at the page's next start). */
export async function storeSession(
  app: RunningApp,
  accessTokenTtlSeconds?: number,
) {
  const pair = await control<{ token: string; refresh_token: string }>(
    "POST",
    "/sessions",
    accessTokenTtlSeconds === undefined ? {} : { accessTokenTtlSeconds },
  );
  const value = JSON.stringify({
    token: pair.token,
    refreshToken: pair.refresh_token,
  });
  await invoke(app.session, "secrets.set", { key: "auth_tokens", value });
}

/** Signs in by storing a session the service minted, then reloading the page. */
export async function signInDirectly(app: RunningApp): Promise<string> {
  await storeSession(app);
  await reload(app);
  return signedInText(app);
}

/** Reloads the page and waits until it has started again. */
export async function reload(app: RunningApp) {
  await app.session.execute("window.__beforeReload = true; location.reload()");
  await app.session.waitUntil(
    "!window.__beforeReload && document.readyState === 'complete' && document.getElementById('root')",
  );
}
