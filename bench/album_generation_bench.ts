// An album's first layout for 200 photos, generated from the page in the real editor window
// against the local studio service: from the start of the layout build to its document, stored
// in the session and the history (the window's own performance measure). The editor window is
// opened on a session that has photos but no layout yet, as the designer leaves it, so the window
// builds the layout before it shows the editor. The baseline, measured in the same run, is the
// service's share: the same job started and polled to its end from Node without waits; the rest
// is the page's polling pace (the job is asked for at once, then after 800 and 1200 ms) and its
// own work. Run by bench/album_generation.sh under Xvfb; exits non-zero when the target is missed.
import { launchApp, makeHome } from "../tests/e2e/src/app.ts";
import { invoke, switchToWindow } from "../tests/e2e/src/page.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
} from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import { median, missed, printLoad, verdict } from "./verdict.ts";

const TARGET_MS = 4000;
const PHOTOS = 200;
const RUNS = 5;
const STORE = "nobra-data.json";
const MEASURE = "nobra:album-auto-layout";
const SETUP = {
  preset: "12x12",
  customWidthIn: 12,
  customHeightIn: 12,
  maxPages: 80,
  preferSpreads: true,
  style: "classic",
  fileType: "edited",
};

type Rec = Record<string, unknown>;

async function main() {
  printLoad("at start");
  const service = await startStudioService("base");
  const app = await launchApp({ home: makeHome() });
  let failed = false;
  try {
    await signInDirectly(app);
    const { bookingId, albumId } = await control<{
      bookingId: string;
      albumId: string;
    }>("POST", "/seed/album-booking", {});
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    const { token } = await control<{ token: string }>("POST", "/sessions", {});
    const api = async <T>(
      method: string,
      path: string,
      body?: unknown,
    ): Promise<T> => {
      const answer = await fetch(`${SERVICE_URL}/api${path}`, {
        method,
        headers: {
          Authorization: `Bearer ${token}`,
          "Content-Type": "application/json",
        },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      if (!answer.ok) throw new Error(`${method} ${path}: ${answer.status}`);
      return (await answer.json()) as T;
    };
    const albumPath = `/bookings/${bookingId}/albums/${albumId}`;
    const { photos } = await api<{ photos: Rec[] }>(
      "GET",
      `${albumPath}/photos?file_type=edited`,
    );
    const chosen = photos.slice(0, PHOTOS);
    if (chosen.length < PHOTOS)
      throw new Error(`only ${chosen.length} photos seeded`);
    const selected = chosen.map((p) => String(p.photo_id));
    const pickerPhotos = chosen.map((p) => ({
      ...p,
      photo_id: String(p.photo_id),
    }));

    /** The service's share: the job started and polled to its end at once, from Node. */
    async function serviceTrip(): Promise<number> {
      const started = performance.now();
      const { job_id } = await api<{ job_id: string }>(
        "POST",
        `${albumPath}/generate`,
        {
          selected_photo_ids: selected,
          max_pages: SETUP.maxPages,
          album_size: {
            preset: "12x12",
            width_in: 12,
            height_in: 12,
            orientation: "square",
          },
          options: {
            prefer_spreads: true,
            include_cover: true,
            style: "classic",
          },
          wait_for_analysis: false,
        },
      );
      for (;;) {
        const job = await api<{ status: string; error?: string }>(
          "GET",
          `${albumPath}/generate/jobs/${job_id}`,
        );
        if (job.status === "completed") return performance.now() - started;
        if (job.status === "failed") throw new Error(job.error);
      }
    }

    /** Opens the editor window on a session without a layout; answers the page's measure. */
    async function pageTrip(
      run: number,
    ): Promise<{ ms: number; spreads: number }> {
      await switchToWindow(app.session, "main");
      const sessionId = `bench-generation-${run}`;
      await invoke(app.session, "store.set", {
        file: STORE,
        key: `album_editor_session_${sessionId}`,
        value: {
          sessionId,
          userId: user._id,
          bookingId,
          albumId,
          clientName: "Maya & Theo",
          setup: SETUP,
          selectedPhotoIds: selected,
          pickerPhotos,
          createdAt: Date.now(),
        },
      });
      await invoke(app.session, "store.save", { file: STORE });
      await invoke(app.session, "window.create", {
        label: "album-editor",
        options: {
          url: `index.html#/album-editor?sessionId=${sessionId}`,
          title: "Album — bench",
          width: 1280,
          height: 860,
        },
      });
      await switchToWindow(app.session, "album-editor", 30_000);
      await app.session.waitUntil(
        `performance.getEntriesByName(${JSON.stringify(MEASURE)}).length > 0 ||
         !!document.querySelector('[role="alert"]')`,
        60_000,
      );
      const measured = await app.session.execute<{
        ms?: number;
        spreads?: number;
        alert?: string;
      }>(
        `const [m] = performance.getEntriesByName(${JSON.stringify(MEASURE)});
         if (!m) return { alert: document.querySelector('[role="alert"]')?.textContent };
         return { ms: m.duration, spreads: m.detail?.spreads };`,
      );
      if (measured.ms === undefined)
        throw new Error(`no layout: ${measured.alert}`);
      await app.session.waitFor('[data-testid="album-spread-tile"]', 30_000);
      // The editor saves itself once it shows; closing waits for that save.
      await invoke(app.session, "window.close", {}).catch(() => undefined);
      await switchToWindow(app.session, "main");
      await new Promise((r) => setTimeout(r, 500));
      return { ms: measured.ms, spreads: measured.spreads ?? 0 };
    }

    await control("POST", `/albums/${albumId}/jobs`, { polls: 1, fault: null });
    await pageTrip(0); // warm-up: the first window loads the page's code
    const trips: number[] = [];
    const services: number[] = [];
    let spreads = 0;
    for (let run = 1; run <= RUNS; run++) {
      const trip = await pageTrip(run);
      trips.push(trip.ms);
      spreads = trip.spreads;
      services.push(await serviceTrip());
    }
    const ms = median(trips);
    const ok = ms <= TARGET_MS;
    failed = missed(ok);
    console.log(
      `album generation from the page, ${PHOTOS} photos (${spreads} spreads)   ${ms.toFixed(0)} ms ` +
        `median of ${RUNS} (${trips.map((t) => t.toFixed(0)).join(", ")})  ` +
        `baseline ${median(services).toFixed(0)} ms (the service's share, polled without waits)  ` +
        `target ≤ ${TARGET_MS} ms ${verdict(ok)}`,
    );
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
  if (failed) process.exit(1);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
