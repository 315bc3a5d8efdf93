// Acting on a screen the way a user does: pressing a button by its text, typing into a field,
// and waiting for a text to show.
import { eventually } from "./sign_in.ts";
import type { Session } from "./webdriver.ts";

/** Presses the enabled button with exactly this text inside the first element matching `scope`. */
export async function clickButton(
  session: Session,
  text: string,
  scope = "body",
): Promise<void> {
  await eventually(
    () =>
      session.execute<boolean>(
        `const scope = document.querySelector(arguments[0]);
         const button = scope && [...scope.querySelectorAll("button")].find(
           (b) => b.textContent.trim() === arguments[1] && !b.disabled);
         if (button) button.click();
         return Boolean(button);`,
        scope,
        text,
      ),
    `the button "${text}" in ${scope}`,
  );
}

/** Sets an input's value as typing does, so the page's own handlers see it. */
export async function typeInto(
  session: Session,
  selector: string,
  value: string,
): Promise<void> {
  await session.execute(
    `const input = document.querySelector(arguments[0]);
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
     set.call(input, arguments[1]);
     input.dispatchEvent(new Event("input", { bubbles: true }));`,
    selector,
    value,
  );
}

export function waitForText(
  session: Session,
  text: string,
  timeoutMs = 15_000,
): Promise<boolean> {
  return eventually(
    () =>
      session.execute<boolean>(
        "return document.body.innerText.includes(arguments[0])",
        text,
      ),
    `"${text}" on screen`,
    timeoutMs,
  );
}

/**
 * Opens an area from the sidebar and waits for its screen. The press goes through the DOM and is
 * repeated until the screen shows: while the page starts, entries appear one by one and shift
 * under a pointer, and the frame may still settle on its start area.
 */
export async function openArea(
  session: Session,
  areaId: string,
  screenSelector: string,
  timeoutMs = 30_000,
): Promise<void> {
  await eventually(
    () =>
      session.execute<boolean>(
        `if (document.querySelector(arguments[1])) return true;
         document.querySelector('[data-testid="sidebar-' + arguments[0] + '"]')?.click();
         return false;`,
        areaId,
        screenSelector,
      ),
    `the ${areaId} area`,
    timeoutMs,
  );
}
