// The first-run set-up in the real window against the local studio service: a new studio is
// taken through its four steps and the service receives the fields trimmed; with the developer
// switch set, an account that has finished the set-up sees it again and nothing is sent.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import { invoke } from "../src/page.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { clickButton, typeInto, waitForText } from "../src/page_actions.ts";
import { apiLog, eventually, reload } from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const WIZARD = '[data-testid="setup-wizard"]';
const NAME = "#studio-name";
const LOCATION = "#city-or-location";

describe("first-run set-up", () => {
  let service: RunningService;
  let app: RunningApp;
  const session = () => app.session;
  const screenshot = async (name: string) => {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, `onboarding-${name}.png`),
      Buffer.from(await session().screenshot(), "base64"),
    );
  };
  const progress = () =>
    session().execute<string | null>(
      `return document.querySelector('[data-testid="wizard-progress"]')?.textContent ?? null`,
    );
  const continueDisabled = () =>
    session().execute<boolean | null>(
      `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue");
       return b ? b.disabled : null;`,
    );
  /**
   * Signs the window in as this user and starts the page again. The last user is signed out
   * first, so a request of theirs still in flight cannot sign the new user out.
   */
  const signInAs = async (userId: string) => {
    await invoke(session(), "secrets.delete", { key: "auth_tokens" });
    await reload(app);
    await session().waitFor('[data-testid="sign-in-google"]', 20_000);
    const pair = await control<{ token: string; refresh_token: string }>(
      "POST",
      "/sessions",
      { userId },
    );
    await invoke(session(), "secrets.set", {
      key: "auth_tokens",
      value: JSON.stringify({
        token: pair.token,
        refreshToken: pair.refresh_token,
      }),
    });
    await reload(app);
  };
  const continueTo = async (line: string) => {
    await clickButton(session(), "Continue", WIZARD);
    await eventually(async () => (await progress()) === line, line);
  };

  before(async () => {
    service = await startStudioService("base");
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });
  beforeEach(async () => {
    await control("POST", "/reset");
    await session().execute("localStorage.clear()");
  });

  it("takes a new studio through its steps and sends its name and city trimmed", async () => {
    await signInAs("user-ben");
    await session().waitFor(WIZARD, 20_000);
    assert.equal(await progress(), "Step 1 of 4 · Your studio");
    assert.equal(
      await session().execute<string>(
        `return document.querySelector("${NAME}").value`,
      ),
      "Ben Okafor",
    );
    // Spaces alone are not a name or a place.
    await typeInto(session(), NAME, "   ");
    await typeInto(session(), LOCATION, "Lagos");
    assert.equal(await continueDisabled(), true);
    await typeInto(session(), NAME, "  Okafor Photo ");
    await typeInto(session(), LOCATION, "   ");
    assert.equal(await continueDisabled(), true);
    await typeInto(session(), LOCATION, " Lagos  ");
    await eventually(
      async () => (await continueDisabled()) === false,
      "Continue enabled",
    );

    await continueTo("Step 2 of 4 · Rate card");
    await continueTo("Step 3 of 4 · Lead funnels");
    await continueTo("Step 4 of 4 · Ready");
    await waitForText(session(), "You're set, Okafor Photo");
    await screenshot("ready");
    await clickButton(session(), "Get started", WIZARD);

    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
    const forms = await control<Record<string, unknown>[]>(
      "GET",
      "/data/onboardingForms",
    );
    assert.deepEqual(forms, [
      {
        owner_id: "user-ben",
        studioName: "Okafor Photo",
        studioLocation: "Lagos",
      },
    ]);
    const ben = (
      await control<Record<string, unknown>[]>("GET", "/data/users")
    ).find((u) => u._id === "user-ben");
    assert.equal(ben?.onboardingCompleted, true);
    assert.equal(ben?.studioName, "Okafor Photo");
    await waitForText(session(), "Okafor Photo!");
  });

  it("shows the set-up again while the switch is set, and sends nothing", async () => {
    await signInAs("user-ana");
    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
    await session().execute(
      `localStorage.setItem("nobra_force_onboarding", "1")`,
    );
    await reload(app);
    await session().waitFor(WIZARD, 20_000);
    await control("DELETE", "/log");
    await continueTo("Step 2 of 4 · Rate card");
    await continueTo("Step 3 of 4 · Lead funnels");
    await continueTo("Step 4 of 4 · Ready");
    await clickButton(session(), "Get started", WIZARD);
    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
    const sent = (await apiLog()).filter((e) =>
      e.path.startsWith("/api/onboarding"),
    );
    assert.deepEqual(sent, []);
    assert.deepEqual(await control("GET", "/data/onboardingForms"), []);

    // The next start shows it again; any other value of the switch leaves it off.
    await reload(app);
    await session().waitFor(WIZARD, 20_000);
    await session().execute(
      `localStorage.setItem("nobra_force_onboarding", "true")`,
    );
    await reload(app);
    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
  });
});
