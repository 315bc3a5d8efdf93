// The local studio service: the REST API under /api for the page (with CORS for its origin),
// the other hosts' routes (media, update manifest, files, public booking reads) at the root, and
// the control API for tests under /__control. Loopback only. With a data folder it keeps its
// state there between runs and shows generated demo photos and a video.
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { controlRouter } from "./control.ts";
import { newControlSecret, removeControlSecret, writeControlSecret } from "./control_secret.ts";
import { CorsPolicy } from "./cors.ts";
import { ensureDemoMedia } from "./demo_media.ts";
import { API_PREFIX, Dispatcher, HOST } from "./dispatch.ts";
import { Saver, StateFile } from "./persistence.ts";
import { Router } from "./router.ts";
import { routeFamilies, siteRouteFamilies } from "./routes/index.ts";
import { linkVideos } from "./routes/media.ts";
import { type FixtureName, ServiceState } from "./state.ts";

export { API_PREFIX, HOST } from "./dispatch.ts";
export { PAGE_ORIGIN } from "./cors.ts";
export const DEFAULT_PORT = 47800;

export interface ServiceOptions {
  /** 0 picks a free port (tests). */
  port?: number;
  fixture?: FixtureName;
  /** Origins allowed to call the API from a page, besides the application's own. */
  extraOrigins?: string[];
  quiet?: boolean;
  /** Where the state is kept between runs and the demo media are made; none keeps all in memory. */
  dataDir?: string;
  /** Starts from the fixture even when the data folder holds a saved state. */
  fresh?: boolean;
}

export interface RunningService {
  url: string;
  apiBase: string;
  port: number;
  state: ServiceState;
  /** What the control API asks for in its secret header; also kept in the port's secret file. */
  controlSecret: string;
  /** Resolves once every change so far is saved (at once without a data folder). */
  flush(): Promise<void>;
  close(): Promise<void>;
}

export function createApiRouter(): Router {
  const router = new Router();
  for (const family of routeFamilies) family(router);
  return router;
}

export function createSiteRouter(): Router {
  const router = new Router();
  for (const family of siteRouteFamilies) family(router);
  return router;
}

/** The state from the data folder's saved state, else from the fixture; with its saver. */
async function prepareState(options: ServiceOptions, say: (line: string) => void) {
  const state = new ServiceState(options.fixture ?? "base");
  if (!options.dataDir) return { state, saver: null };
  const file = new StateFile(options.dataDir);
  state.storage.keepIn(join(options.dataDir, "objects"));
  state.mediaDir = join(options.dataDir, "media");
  if (!options.fresh && state.restore(file.load())) say(`kept state from ${file.path}`);
  await ensureDemoMedia(state.mediaDir);
  const saver = new Saver(file, () => JSON.stringify(state.snapshot()));
  state.persistence = { file, saver };
  if (options.fresh) saver.markDirty();
  return { state, saver };
}

export async function startService(options: ServiceOptions = {}): Promise<RunningService> {
  const say = (line: string) => {
    if (!options.quiet) console.log(`[service] ${line}`);
  };
  const { state, saver } = await prepareState(options, say);
  const routers = { api: createApiRouter(), site: createSiteRouter(), control: controlRouter() };
  const cors = new CorsPolicy(options.extraOrigins);
  const persisting = {
    save: async () => saver?.save(),
    saveLater: () => saver?.markDirty(),
  };
  const controlSecret = newControlSecret();
  const dispatcher = new Dispatcher(state, routers, cors, say, persisting, controlSecret);
  const server: Server = createServer((req, res) => {
    dispatcher.handle(req, res).catch((error: unknown) => dispatcher.fail(req, res, error));
  });
  // Clients drop an idle connection before the service does, so none sends a request on a
  // connection the service is closing (Node's 5 s lost that race on a busy machine).
  server.keepAliveTimeout = 65_000;

  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? DEFAULT_PORT, HOST, () => resolve());
  });
  const port = (server.address() as AddressInfo).port;
  const url = `http://${HOST}:${port}`;
  state.baseUrl = url;
  try {
    writeControlSecret(port, controlSecret);
  } catch (error) {
    server.close();
    throw error;
  }
  linkVideos(state);
  say(
    `listening on ${url} (${state.fixture} data${options.dataDir ? ` in ${options.dataDir}` : ""})`,
  );
  const flush = async () => {
    await saver?.flush();
  };
  return {
    url,
    apiBase: `${url}${API_PREFIX}`,
    port,
    state,
    controlSecret,
    flush,
    close: async () => {
      removeControlSecret(port, controlSecret);
      state.live.closeAll();
      await new Promise<void>((resolve, reject) => {
        server.closeAllConnections();
        server.close((error) => (error ? reject(error) : resolve()));
      });
      await flush();
    },
  };
}
