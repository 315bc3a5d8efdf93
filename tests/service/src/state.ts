// Everything the service holds: the records seeded from fixtures, the sign-in sessions, the
// injected faults, the request log and the clock.
import { randomBytes, randomUUID } from "node:crypto";
import { readFileSync } from "node:fs";
import { Clock } from "./clock.ts";
import { FaultTable } from "./faults.ts";
import { TokenSigner } from "./jwt.ts";
import { LiveNotifications } from "./live_notifications.ts";
import type { Saver, StateFile } from "./persistence.ts";
import { RequestLog } from "./request_log.ts";
import { draftDemoAlbum } from "./routes/album_jobs.ts";
import { albumBookingRecords } from "./routes/album_seed.ts";
import { type ObjectEntry, ObjectStorage } from "./routes/storage.ts";

export type ServiceRecord = Record<string, unknown>;
export type FixtureName = "base" | "demo";

export interface ServiceConfig {
  accessTokenTtlSeconds: number;
  refreshTokenTtlSeconds: number;
  codeTtlSeconds: number;
  /** Who the sign-in start page signs in (default: the first user). */
  signInUserId: string | null;
  /** The kind of link the start page returns to: a code to exchange, or the token pair. */
  signInLinkKind: "code" | "tokens";
  /** From this size on, a studio page video is sent resumably (tests lower it). */
  portfolioTusThresholdBytes: number;
}

const defaultConfig = (): ServiceConfig => ({
  accessTokenTtlSeconds: 15 * 60,
  refreshTokenTtlSeconds: 30 * 24 * 3600,
  codeTtlSeconds: 5 * 60,
  signInUserId: null,
  signInLinkKind: "code",
  portfolioTusThresholdBytes: 200 * 1024 * 1024,
});

interface Grant {
  userId: string;
  expiresAt: number;
  used: boolean;
}

export interface TokenPair {
  token: string;
  refresh_token: string;
}

const fixtureUrl = (name: FixtureName | "demo_galleries") =>
  new URL(`../fixtures/${name}.json`, import.meta.url);

function readFixture(name: FixtureName | "demo_galleries"): Record<string, ServiceRecord[]> {
  return JSON.parse(readFileSync(fixtureUrl(name), "utf8")) as Record<string, ServiceRecord[]>;
}

/**
 * The fixture's collections; the demo data builds on the base data, collection by collection.
 * A demo collection named "+name" adds its records to the base collection of that name.
 */
export function loadFixture(name: FixtureName): Record<string, ServiceRecord[]> {
  const collections = readFixture("base");
  if (name === "base") return collections;
  for (const [key, records] of Object.entries(readFixture(name))) {
    if (key.startsWith("+"))
      collections[key.slice(1)] = [...(collections[key.slice(1)] ?? []), ...records];
    else collections[key] = records;
  }
  const demo = withRecords(collections, readFixture("demo_galleries"));
  const { albums, ...albumBooking } = albumBookingRecords("small");
  return withRecords({ ...demo, albums: [...(demo.albums ?? []), ...albums] }, albumBooking);
}

/** The collections with these records added; a record with a known key replaces the old one. */
function withRecords(
  collections: Record<string, ServiceRecord[]>,
  more: Record<string, ServiceRecord[]>,
): Record<string, ServiceRecord[]> {
  const result = { ...collections };
  for (const [name, records] of Object.entries(more)) {
    const keys = new Set(records.map(recordKey));
    result[name] = [...(result[name] ?? []).filter((r) => !keys.has(recordKey(r))), ...records];
  }
  return result;
}

/** The key that identifies a record of any collection. */
export function recordKey(record: ServiceRecord): unknown {
  return record._id ?? record.id ?? record.token;
}

/** What a saved service keeps: its records, its sessions and the index of stored objects. */
export interface StateSnapshot {
  version: 1;
  fixture: FixtureName;
  collections: Record<string, ServiceRecord[]>;
  signerSecret: string;
  refreshTokens: [string, Grant][];
  objects: ObjectEntry[];
}

const secret = () => randomBytes(24).toString("base64url");

export class ServiceState {
  readonly clock = new Clock();
  readonly signer = new TokenSigner();
  readonly faults = new FaultTable();
  readonly log = new RequestLog();
  readonly storage = new ObjectStorage();
  readonly live = new LiveNotifications();
  config = defaultConfig();
  /** The folder of generated demo photos and videos; null when the service runs without one. */
  mediaDir: string | null = null;
  /** The address the service listens on, for links it stores in records. */
  baseUrl: string | null = null;
  /** The saved state's file and saver, when the service runs with a data folder. */
  persistence: { file: StateFile; saver: Saver } | null = null;
  private data = new Map<string, ServiceRecord[]>();
  private codes = new Map<string, Grant>();
  private refreshTokens = new Map<string, Grant>();

  constructor(readonly fixture: FixtureName) {
    this.reset(fixture);
  }

  /** Back to the fixture's records; sessions, faults, log, clock and settings start afresh. */
  reset(fixture: FixtureName = this.fixture): void {
    this.data = new Map(Object.entries(loadFixture(fixture)));
    if (fixture === "demo") draftDemoAlbum(this);
    this.codes.clear();
    this.refreshTokens.clear();
    this.faults.clear();
    this.log.clear();
    this.storage.reset();
    this.clock.setOffset(0);
    this.config = defaultConfig();
    this.signer.rotate();
  }

  snapshot(): StateSnapshot {
    return {
      version: 1,
      fixture: this.fixture,
      collections: Object.fromEntries(this.data),
      signerSecret: this.signer.exportSecret(),
      refreshTokens: [...this.refreshTokens.entries()],
      objects: this.storage.entries(),
    };
  }

  /** Takes over a saved state; false (and nothing changed) when it is not one. */
  restore(saved: unknown): boolean {
    const snapshot = saved as Partial<StateSnapshot> | null;
    if (snapshot?.version !== 1 || typeof snapshot.collections !== "object") return false;
    this.data = new Map(Object.entries(snapshot.collections));
    if (typeof snapshot.signerSecret === "string") this.signer.importSecret(snapshot.signerSecret);
    this.refreshTokens = new Map(snapshot.refreshTokens ?? []);
    this.storage.restore(snapshot.objects ?? []);
    return true;
  }

  collection(name: string): ServiceRecord[] {
    let records = this.data.get(name);
    if (!records) {
      records = [];
      this.data.set(name, records);
    }
    return records;
  }

  /** Adds records, replacing those with the same key; `replace` empties the collection first. */
  seed(collections: Record<string, ServiceRecord[]>, replace = false): void {
    for (const [name, records] of Object.entries(collections)) {
      if (!Array.isArray(records)) throw new Error(`Collection ${name} must be a list`);
      const list = this.collection(name);
      if (replace) list.length = 0;
      for (const record of records) {
        const at = list.findIndex((r) => recordKey(r) === recordKey(record));
        if (at >= 0) list[at] = record;
        else list.push(record);
      }
    }
  }

  user(userId: string): ServiceRecord | undefined {
    return this.collection("users").find((u) => u._id === userId);
  }

  signInUser(): ServiceRecord | undefined {
    const id = this.config.signInUserId;
    return id ? this.user(id) : this.collection("users")[0];
  }

  issueCode(userId: string): string {
    const code = secret();
    const expiresAt = this.clock.now() + this.config.codeTtlSeconds * 1000;
    this.codes.set(code, { userId, expiresAt, used: false });
    return code;
  }

  /** The user of an unused, unexpired code, using it up; null otherwise. */
  redeemCode(code: string): string | null {
    return this.redeem(this.codes, code);
  }

  issueTokens(userId: string, ttlSeconds = this.config.accessTokenTtlSeconds): TokenPair {
    const user = this.user(userId) ?? {};
    const iat = this.clock.nowSeconds();
    const token = this.signer.sign({
      sub: userId,
      name: typeof user.name === "string" ? user.name : undefined,
      studio: typeof user.studioName === "string" ? user.studioName : undefined,
      email: typeof user.email === "string" ? user.email : undefined,
      iat,
      exp: iat + ttlSeconds,
      jti: randomUUID(),
    });
    const refresh = secret();
    const expiresAt = this.clock.now() + this.config.refreshTokenTtlSeconds * 1000;
    this.refreshTokens.set(refresh, { userId, expiresAt, used: false });
    return { token, refresh_token: refresh };
  }

  /** Rotates a refresh token: each may be spent once. */
  refresh(refreshToken: string): TokenPair | null {
    const userId = this.redeem(this.refreshTokens, refreshToken);
    return userId ? this.issueTokens(userId) : null;
  }

  /** The signed-in user of a bearer token, or null. */
  authenticate(authorization: string | undefined): ServiceRecord | null {
    const match = /^Bearer (\S+)$/.exec(authorization ?? "");
    if (!match) return null;
    const claims = this.signer.verify(match[1], this.clock.nowSeconds());
    return claims ? (this.user(claims.sub) ?? null) : null;
  }

  private redeem(grants: Map<string, Grant>, key: string): string | null {
    const grant = typeof key === "string" ? grants.get(key) : undefined;
    if (!grant || grant.used || grant.expiresAt <= this.clock.now()) return null;
    grant.used = true;
    return grant.userId;
  }
}
