import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, signIn, useService } from "./helpers.ts";

const service = useService();

describe("gallery design routes", () => {
  let token = "";
  const call = (method: string, path: string, body?: unknown) =>
    api(service.current, method, path, { token, body });
  const names = (files: { file_name: string }[]) => files.map((f) => f.file_name);

  beforeEach(async () => {
    await control(service.current, "POST", "/reset");
    ({ token } = await signIn(service.current));
  });

  it("orders the delivered files when they are named, else the proofs", async () => {
    const gallery = (await call("GET", "/selections/event-delivered-ceremony")).body;
    const edited = names(gallery.edited_files).reverse();
    const proofs = names(gallery.files).reverse();
    assert.equal(
      (
        await call("PATCH", "/selections/event-delivered-ceremony/files/order", {
          file_names: edited,
        })
      ).status,
      200,
    );
    assert.equal(
      (
        await call("PATCH", "/selections/event-delivered-ceremony/files/order", {
          file_names: proofs,
        })
      ).status,
      200,
    );
    const after = (await call("GET", "/selections/event-delivered-ceremony")).body;
    assert.deepEqual(names(after.edited_files), edited);
    assert.deepEqual(names(after.files), proofs);

    const partial = await call("PATCH", "/selections/event-delivered-ceremony/files/order", {
      file_names: edited.slice(1),
    });
    assert.equal(partial.status, 400);
  });
});
