import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { launchApp, type RunningApp } from "../src/app.ts";
import { pressKeys, waitForWindow } from "../src/desktop.ts";
import { INVOKE, invoke } from "../src/page.ts";
import type { Session } from "../src/webdriver.ts";

/** Starts a panel command in the page without waiting; its outcome lands in window.__panels. */
async function startPanel(
  session: Session,
  key: string,
  cmd: string,
  args: unknown,
) {
  await session.execute(
    `${INVOKE}
     const [cmd, args, key] = arguments;
     window.__panels = window.__panels || {};
     invoke(cmd, args).then(
       (value) => { window.__panels[key] = { value }; },
       (error) => { window.__panels[key] = { error }; });`,
    cmd,
    args,
    key,
  );
}

const outcome = (session: Session, key: string) =>
  session.waitUntil<{ value?: unknown; error?: unknown }>(
    `window.__panels && window.__panels[${JSON.stringify(key)}]`,
  );

describe("native file panels", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("keeps one panel at a time; Escape cancels with null and frees the slot", async () => {
    await startPanel(app.session, "first", "open_folder_dialog", {
      windowLabel: null,
    });
    await waitForWindow("Choose Folder");
    assert.deepEqual(
      await invoke(app.session, "open_files_dialog", {
        options: { multiple: false, filters: [] },
      }),
      { rejected: "A file/folder dialog is already open", type: "string" },
    );
    await pressKeys("Choose Folder", "Escape");
    assert.deepEqual(await outcome(app.session, "first"), { value: null });

    await startPanel(app.session, "files", "open_files_dialog", {
      options: {
        multiple: true,
        filters: [{ name: "Images", extensions: ["jpg", "CR3"] }],
      },
    });
    await pressKeys("Open Files", "Escape");
    assert.deepEqual(await outcome(app.session, "files"), { value: null });

    await startPanel(app.session, "catalog", "open_lrcat_file_dialog", {});
    await pressKeys("Open File", "Escape");
    assert.deepEqual(await outcome(app.session, "catalog"), { value: null });
  });
});
