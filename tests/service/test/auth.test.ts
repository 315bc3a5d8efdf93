import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, signIn, useService } from "./helpers.ts";

const service = useService();

function claimsOf(token: string): Record<string, unknown> {
  return JSON.parse(Buffer.from(token.split(".")[1], "base64url").toString("utf8"));
}

describe("sign-in", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("redirects the start page to a nobra link with a single-use code", async () => {
    const start = await api(service.current, "GET", "/auth/apple/start?redirect_scheme=nobra");
    assert.equal(start.status, 302);
    const link = new URL(start.headers.get("location")!);
    assert.equal(link.protocol, "nobra:");
    const code = link.searchParams.get("code");
    assert.ok(code);

    const first = await api(service.current, "POST", "/auth/exchange", { body: { code } });
    assert.equal(first.status, 200);
    assert.equal(claimsOf(first.body.token).sub, "user-ana");
    assert.equal(claimsOf(first.body.token).studio, "North Light Studio");
    assert.ok(first.body.refresh_token);

    const again = await api(service.current, "POST", "/auth/exchange", { body: { code } });
    assert.equal(again.status, 400);
    assert.deepEqual(again.body, { error: "Invalid or expired code" });
  });

  it("refuses another redirect scheme", async () => {
    const start = await api(service.current, "GET", "/auth/google/start?redirect_scheme=evil");
    assert.equal(start.status, 400);
  });

  it("lets a code expire", async () => {
    const { code } = (await control(service.current, "POST", "/codes", {})) as { code: string };
    await control(service.current, "POST", "/clock", { advanceMs: 6 * 60_000 });
    const exchange = await api(service.current, "POST", "/auth/exchange", { body: { code } });
    assert.equal(exchange.status, 400);
  });

  it("can hand back the token pair directly, for the user chosen by the test", async () => {
    await control(service.current, "POST", "/config", {
      signInLinkKind: "tokens",
      signInUserId: "user-ben",
    });
    const start = await api(service.current, "GET", "/auth/google/start?redirect_scheme=nobra");
    const link = new URL(start.headers.get("location")!);
    const token = link.searchParams.get("token")!;
    assert.ok(link.searchParams.get("refresh_token"));
    const me = await api(service.current, "GET", "/me", { token });
    assert.equal(me.body._id, "user-ben");
  });

  it("rotates refresh tokens, each spendable once", async () => {
    const first = await signIn(service.current);
    const second = await api(service.current, "POST", "/auth/refresh", {
      body: { refresh_token: first.refresh_token },
    });
    assert.equal(second.status, 200);
    assert.notEqual(second.body.refresh_token, first.refresh_token);

    const reused = await api(service.current, "POST", "/auth/refresh", {
      body: { refresh_token: first.refresh_token },
    });
    assert.equal(reused.status, 401);

    const third = await api(service.current, "POST", "/auth/refresh", {
      body: { refresh_token: second.body.refresh_token },
    });
    assert.equal(third.status, 200);
    assert.equal(
      (await api(service.current, "GET", "/me", { token: third.body.token })).status,
      200,
    );
  });

  it("signs access tokens with the configured lifetime on the service clock", async () => {
    await control(service.current, "POST", "/config", { accessTokenTtlSeconds: 40 });
    await control(service.current, "POST", "/clock", { offsetMs: 3_600_000 });
    const { token } = await signIn(service.current);
    const claims = claimsOf(token) as { iat: number; exp: number };
    assert.equal(claims.exp - claims.iat, 40);
    assert.ok(Math.abs(claims.iat - (Date.now() / 1000 + 3600)) < 5);
  });
});

describe("bearer checks", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("answers /me only with a valid, unexpired token of this run", async () => {
    const { token } = await signIn(service.current);
    const cases: [string, string | undefined, number][] = [
      ["valid", token, 200],
      ["missing", undefined, 401],
      ["garbage", "abc", 401],
      ["tampered", token.slice(0, -2) + (token.endsWith("A") ? "BB" : "AA"), 401],
    ];
    for (const [label, bearer, status] of cases) {
      const me = await api(service.current, "GET", "/me", { token: bearer });
      assert.equal(me.status, status, label);
    }
    await control(service.current, "POST", "/clock", { advanceMs: 16 * 60_000 });
    assert.equal((await api(service.current, "GET", "/me", { token })).status, 401, "expired");
  });

  it("refuses tokens issued before a reset", async () => {
    const { token } = (await control(service.current, "POST", "/sessions", {})) as {
      token: string;
    };
    await control(service.current, "POST", "/reset");
    assert.equal((await api(service.current, "GET", "/me", { token })).status, 401);
  });

  it("answers unknown routes 404 and logs them as unhandled", async () => {
    const missing = await api(service.current, "GET", "/nowhere?x=1");
    assert.equal(missing.status, 404);
    const log = (await control(service.current, "GET", "/log")) as {
      path: string;
      handled: boolean;
    }[];
    assert.deepEqual(
      log.map((e) => [e.path, e.handled]),
      [["/api/nowhere", false]],
    );
  });
});

describe("team invitations", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("accepts a pending invitation once", async () => {
    const { token } = (await control(service.current, "POST", "/sessions", {
      userId: "user-ben",
    })) as { token: string };
    const accept = (invite: string) =>
      api(service.current, "POST", "/team-members/invites/accept", {
        token,
        body: { token: invite },
      });
    assert.equal((await accept("invite-north-light-ben")).status, 200);
    const again = await accept("invite-north-light-ben");
    assert.equal(again.status, 409);
    assert.match(again.body.error, /already/);
    assert.equal((await accept("invite-used")).status, 409);
    const unknown = await accept("nope");
    assert.equal(unknown.status, 404);
    assert.match(unknown.body.error, /not found/);
    const invites = (await control(service.current, "GET", "/data/invites")) as Record<
      string,
      unknown
    >[];
    assert.equal(invites.find((i) => i.token === "invite-north-light-ben")?.acceptedBy, "user-ben");
  });

  it("needs a signed-in user", async () => {
    const accept = await api(service.current, "POST", "/team-members/invites/accept", {
      body: { token: "invite-north-light-ben" },
    });
    assert.equal(accept.status, 401);
  });
});
