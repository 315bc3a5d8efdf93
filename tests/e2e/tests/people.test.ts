// The People area in the real window against the local studio service: the ranked inbox, an
// archive the service refuses, a lead converted into one client and one booking even after a
// failed try, the client list and a client's page, with screenshots of each state.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  clickButton as pressButton,
  openArea,
  typeInto as typeText,
  waitForText as waitForTextOf,
} from "../src/page_actions.ts";
import { eventually, reload, signInDirectly } from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const nowSeconds = () => Math.floor(Date.now() / 1000);

interface Record_ {
  _id: string;
  name?: string;
  status?: string;
  clientId?: unknown;
  owner_id?: string;
}

function lead(
  id: string,
  name: string,
  threadState: string,
  minutesAgo: number,
  extra: Record<string, unknown> = {},
) {
  return {
    _id: id,
    owner_id: "user-ana",
    name,
    handle: null,
    email: `${id}@people.test`,
    phone: null,
    location: null,
    channel: "email",
    status: "new",
    threadState,
    notes: null,
    updatedAt: new Date(Date.now() - minutesAgo * 60_000).toISOString(),
    avatarUrl: null,
    detectedServiceIds: [],
    convertedBookingId: null,
    messages: [
      {
        text: `Hello from ${name}`,
        timestamp: nowSeconds() - minutesAgo * 60,
        fromPhotographer: false,
      },
    ],
    ...extra,
  };
}

// Newest first would be Ada, Bruno, Carmen, Dora; rank puts Dora (ready) and Carmen
// (qualified) ahead of Bruno (warm) and Ada (no state).
const RANKED = [
  lead("lead-ada", "Ada Lima", "awaiting_reply", 5),
  lead("lead-bruno", "Bruno Reis", "WARM_LEAD", 60),
  lead("lead-carmen", "Carmen Vaz", "QUALIFIED", 600),
  lead("lead-dora", "Dora Paiva", "READY_TO_BOOK", 3000, {
    channel: "instagram",
    handle: "dora.p",
  }),
];

describe("the People area", () => {
  let app: RunningApp;
  let service: RunningService;

  const session = () => app.session;
  const rowNames = () =>
    session().execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="lead-row"] [data-testid="lead-name"]')].map((e) => e.textContent)`,
    );
  const clickButton = (text: string, scope?: string) =>
    pressButton(session(), text, scope);
  const typeInto = (selector: string, value: string) =>
    typeText(session(), selector, value);
  const waitForText = (text: string) => waitForTextOf(session(), text);
  const screenshot = async (name: string) => {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, `people-${name}.png`),
      Buffer.from(await session().screenshot(), "base64"),
    );
  };
  const data = (collection: string) =>
    control<Record_[]>("GET", `/data/${collection}`);
  const openPeople = () =>
    openArea(session(), "clients", '[data-testid="people-screen"]');
  /** A fresh page on the People area, so no list is cached from an earlier test. */
  const reopen = async () => {
    await reload(app);
    await openPeople();
  };

  before(async () => {
    service = await startStudioService("base");
    app = await launchApp();
    await signInDirectly(app);
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });
  beforeEach(async () => {
    await control("DELETE", "/faults");
    await control("POST", "/seed", {
      collections: { leads: RANKED, inquiries: [] },
      replace: true,
    });
  });

  it("orders the inbox by rank, and a refused archive puts the lead back on top", async () => {
    await reopen();
    await eventually(async () => (await rowNames()).length === 4, "four leads");
    assert.deepEqual(await rowNames(), [
      "Dora Paiva",
      "Carmen Vaz",
      "Bruno Reis",
      "Ada Lima",
    ]);
    await screenshot("inbox");

    await control("POST", "/faults", {
      method: "PATCH",
      path: "/leads/*",
      status: 500,
      times: 1,
    });
    await clickButton("Archive", '[data-lead-id="lead-bruno"]');
    await waitForText("Could not archive lead");
    await eventually(
      async () => (await rowNames())[0] === "Bruno Reis",
      "Bruno back on top",
    );
    assert.deepEqual(await rowNames(), [
      "Bruno Reis",
      "Dora Paiva",
      "Carmen Vaz",
      "Ada Lima",
    ]);
    const bruno = (await data("leads")).find((l) => l._id === "lead-bruno");
    assert.equal(bruno?.status, "new");
    await screenshot("archive-refused");

    // Without the fault the same action goes through.
    await clickButton("Archive", '[data-lead-id="lead-bruno"]');
    await waitForText("Moved to archive");
    await eventually(
      async () =>
        (await data("leads")).find((l) => l._id === "lead-bruno")?.status ===
        "lost",
      "Bruno archived at the service",
    );
    assert.ok(!(await rowNames()).includes("Bruno Reis"));
  });

  it("converts a lead into one client and one booking, even after a failed and a cancelled try", async () => {
    await reopen();
    await eventually(async () => (await rowNames()).length === 4, "four leads");
    const clientsBefore = (await data("clients")).length;
    const bookingsBefore = (await data("bookings")).length;

    await control("POST", "/faults", {
      method: "POST",
      path: "/bookings",
      status: 500,
      body: { error: "The booking service is busy" },
      times: 1,
    });
    await clickButton("Convert to booking", '[data-lead-id="lead-carmen"]');
    await clickButton("Create booking");
    await waitForText("The booking service is busy");
    await screenshot("conversion-failed");
    await clickButton("Cancel");

    // Trying again reuses the client made the first time.
    await clickButton("Convert to booking", '[data-lead-id="lead-carmen"]');
    await clickButton("Create booking");
    await waitForText("Booking created for Carmen Vaz");
    await eventually(
      async () => !(await rowNames()).includes("Carmen Vaz"),
      "Carmen to leave the inbox",
    );

    const clients = await data("clients");
    const carmens = clients.filter((c) => c.name === "Carmen Vaz");
    assert.equal(clients.length, clientsBefore + 1);
    assert.equal(carmens.length, 1);
    const bookings = await data("bookings");
    assert.equal(bookings.length, bookingsBefore + 1);
    assert.equal(
      bookings.filter((b) => b.clientId === carmens[0]._id).length,
      1,
    );
    const carmen = (await data("leads")).find((l) => l._id === "lead-carmen");
    assert.equal(carmen?.status, "converted");
  });

  it("lists clients with their money, opens a client's page and edits it", async () => {
    await reopen();
    await clickButton("Clients", '[role="tablist"]');
    await session().waitFor('[data-testid="client-row"]', 15_000);
    const names = await session().execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="client-name"]')].map((e) => e.textContent.trim())`,
    );
    assert.ok(names.includes("Maria Santos"), names.join(", "));
    await waitForText("collected");
    await screenshot("clients");

    await session().execute(
      `[...document.querySelectorAll('[data-testid="client-row"]')].find((e) => e.querySelector('[data-testid="client-name"]').textContent.trim() === "Maria Santos").click()`,
    );
    await session().waitFor('[data-testid="client-detail"]');
    await waitForText("maria@santos.test");
    await eventually(
      () =>
        session().execute<boolean>(
          `return [...document.querySelectorAll('[data-testid="client-booking-row"]')].map((e) => e.innerText).join(" | ")`,
        ),
      "Maria's bookings",
    );
    await screenshot("client-detail");

    await clickButton("Edit client");
    await session().waitFor("#phone");
    await typeInto("#phone", "+351 910 000 999");
    await clickButton("Save");
    await waitForText("Client updated");
    const maria = (await data("clients")).find(
      (c) => c._id === "client-maria",
    ) as (Record_ & { phone?: string }) | undefined;
    assert.equal(maria?.phone, "+351 910 000 999");
  });

  it("opens a lead's conversation and pages back to older messages", async () => {
    const said = (
      minutesAgo: number,
      text: string,
      fromPhotographer = false,
    ) => ({
      text,
      timestamp: nowSeconds() - minutesAgo * 60,
      fromPhotographer,
    });
    await control("POST", "/seed", {
      collections: {
        leads: [
          lead("lead-eva", "Eva Rocha", "CASUAL", 20, {
            channel: "manual",
            weddingDate: "2027-06-12",
            whatDrawsYou: "<b>Your light</b>",
            messages: [
              said(200, "Hi! Do you shoot weddings in Porto?"),
              said(190, "We do, which date?", true),
              said(180, "June 12th next year"),
              said(30, "That date is free.", true),
              said(20, "<script>alert(1)</script> Great, thanks!"),
            ],
          }),
        ],
      },
    });
    await reopen();
    await (
      await session().waitFor('[data-lead-id="lead-eva"]', 15_000)
    ).click();
    await session().waitFor('[data-testid="lead-detail"]');
    await waitForText("<script>alert(1)</script> Great, thanks!");
    await waitForText("<b>Your light</b>");
    const bubbles = () =>
      session().execute<string[]>(
        `return [...document.querySelectorAll('[data-testid="lead-conversation"] p')].map((e) => e.textContent)`,
      );
    assert.equal((await bubbles()).length, 3);
    await clickButton("Load earlier messages");
    await eventually(
      async () => (await bubbles()).length === 5,
      "all five messages",
    );
    assert.equal((await bubbles())[0], "Hi! Do you shoot weddings in Porto?");
    await eventually(
      () =>
        session().execute<boolean>(
          `return ![...document.querySelectorAll("button")].some((b) => b.textContent === "Load earlier messages")`,
        ),
      "the button to go once nothing older is left",
    );
    await screenshot("lead-detail");
  });

  it("shows the empty spam tab as a finished state", async () => {
    await reopen();
    await clickButton("Spam", '[role="tablist"]');
    await waitForText("Leads you mark as spam land here");
    await screenshot("spam-empty");
  });
});
