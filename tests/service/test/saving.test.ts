import assert from "node:assert/strict";
import { chmodSync, existsSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, it } from "node:test";
import { STATE_FILE_NAME, StateFile } from "../src/persistence.ts";
import { startService } from "../src/service.ts";
import { api, sessionToken, useTemporaryDirs } from "./helpers.ts";

const folder = useTemporaryDirs();

describe("answering writes", () => {
  it("answers each write only once the state file holds it, however many come at once", async () => {
    const dataDir = folder();
    const service = await startService({ port: 0, quiet: true, dataDir });
    try {
      const token = await sessionToken(service);
      const statePath = join(dataDir, STATE_FILE_NAME);
      const unsaved: string[] = [];
      await Promise.all(
        Array.from({ length: 24 }, async (_, i) => {
          const created = await api(service, "POST", "/bookings", {
            token,
            body: {
              clientId: "client-lena",
              services: [{ id: "svc-portrait" }],
              title: `Burst ${i}`,
              eventDate: "2027-08-01",
              allowConflict: true,
            },
          });
          assert.equal(created.status, 201);
          // Read at the moment of the answer, before anything else may run.
          const id = String(created.body._id);
          if (!readFileSync(statePath, "utf8").includes(id)) unsaved.push(id);
        }),
      );
      assert.deepEqual(unsaved, []);
    } finally {
      await service.close();
    }
  });
});

describe("the state file", () => {
  it("is readable by its user only, also one an earlier run left open", async () => {
    const dir = folder();
    const file = new StateFile(dir);
    await file.save('{"version":1}');
    assert.equal(statSync(file.path).mode & 0o777, 0o600);

    chmodSync(file.path, 0o644);
    new StateFile(dir).load();
    assert.equal(statSync(file.path).mode & 0o777, 0o600);
  });

  it("goes at start with the unfinished saves of killed runs, not those of running ones", () => {
    const dir = folder();
    // No process has this id (it is above the kernel's limit); the parent process runs.
    const killed = join(dir, `${STATE_FILE_NAME}.4194305.tmp`);
    const running = join(dir, `${STATE_FILE_NAME}.${process.ppid}.tmp`);
    const unrelated = join(dir, "notes.tmp");
    for (const path of [killed, running, unrelated]) writeFileSync(path, "{half");
    new StateFile(dir);
    assert.deepEqual(
      [killed, running, unrelated].map((path) => existsSync(path)),
      [false, true, true],
    );
  });
});
