// Driving the Galleries area in the real window: signing in, opening the area, typing into the
// search as a user does, and screenshots kept under artifacts/.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { RunningApp } from "./app.ts";
import { repoRoot } from "./app.ts";
import { openArea } from "./page_actions.ts";
import { signInDirectly } from "./sign_in.ts";

export const artifacts = join(repoRoot, "tests/e2e/artifacts");

export async function shot(app: RunningApp, name: string): Promise<string> {
  mkdirSync(artifacts, { recursive: true });
  const path = join(artifacts, `${name}.png`);
  writeFileSync(path, Buffer.from(await app.session.screenshot(), "base64"));
  return path;
}

/** Opens the Galleries area, clicking again while the frame still settles its workspace. */
export async function showGalleries(app: RunningApp): Promise<void> {
  await openArea(app.session, "selections", '[data-testid="galleries-screen"]');
}

/** Signs in and opens the Galleries area. */
export async function openGalleries(app: RunningApp): Promise<void> {
  await signInDirectly(app);
  await showGalleries(app);
}

/** Sets a text field's value as typing does (React sees an input event). */
export const SET_INPUT = `
  const setInput = (selector, text) => {
    const input = document.querySelector(selector);
    const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
    set.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };`;

export const SEARCH = 'input[aria-label="Search galleries"]';

export async function search(app: RunningApp, text: string): Promise<void> {
  await app.session.execute(
    `${SET_INPUT} setInput(arguments[0], arguments[1]);`,
    SEARCH,
    text,
  );
}

/** The client names on the visible cards, in order. */
export function cardNames(app: RunningApp): Promise<string[]> {
  return app.session.execute<string[]>(
    `return [...document.querySelectorAll('[data-testid="gallery-card"]')]
       .map((card) => card.querySelector("span.truncate")?.textContent ?? "")`,
  );
}
