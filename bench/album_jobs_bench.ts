// The local service's share of an album generation: starting a layout job for 200 photos of the
// album booking and polling it to its end (queued, running, completed), timed from the start
// request to the completed answer. The page's whole round trip has 4 s; the service should use
// little of it. Baseline from the same run: one request for the album's photo list. Run by
// bench/album_jobs.sh.
import { startService } from "../tests/service/src/service.ts";
import { printLoad, verdict, median } from "./verdict.ts";

const RUNS = 7;
const PHOTOS = 200;
const TARGET_MS = 500;
const ALBUM = "/bookings/booking-album-wedding/albums/album-wedding";

async function main(): Promise<void> {
  const service = await startService({ port: 0, quiet: true });
  const control = async (path: string, body: unknown) => {
    const response = await fetch(`${service.url}/__control${path}`, {
      method: "POST",
      headers: {
        "Content-Type": "application/json",
        "X-Control-Secret": service.controlSecret,
      },
      body: JSON.stringify(body),
    });
    return response.json();
  };
  const { token } = (await control("/sessions", {})) as { token: string };
  const call = async (method: string, path: string, body?: unknown) => {
    const response = await fetch(`${service.apiBase}${path}`, {
      method,
      headers: {
        Authorization: `Bearer ${token}`,
        ...(body ? { "Content-Type": "application/json" } : {}),
      },
      body: body ? JSON.stringify(body) : undefined,
    });
    // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the service's answers
    return (await response.json()) as any;
  };

  printLoad("at start");
  await control("/seed/album-booking", { imageSize: "full" });
  const { photos } = await call("GET", `${ALBUM}/photos?file_type=edited`);
  const ids = (photos as { photo_id: string }[])
    .slice(0, PHOTOS)
    .map((p) => p.photo_id);

  async function roundTrip(): Promise<number> {
    const started = performance.now();
    const { job_id: jobId } = await call("POST", `${ALBUM}/generate`, {
      selected_photo_ids: ids,
      max_pages: 80,
      album_size: {
        preset: "12x12",
        width_in: 12,
        height_in: 12,
        orientation: "square",
      },
      options: { prefer_spreads: true, include_cover: true, style: "classic" },
      wait_for_analysis: false,
      async: true,
    });
    for (;;) {
      const job = await call("GET", `${ALBUM}/generate/jobs/${jobId}`);
      if (job.status === "completed") break;
      if (job.status === "failed") throw new Error(job.error);
    }
    return performance.now() - started;
  }

  async function listRequest(): Promise<number> {
    const started = performance.now();
    await call("GET", `${ALBUM}/photos?file_type=edited`);
    return performance.now() - started;
  }

  await roundTrip(); // warm-up
  const trips: number[] = [];
  const lists: number[] = [];
  for (let i = 0; i < RUNS; i += 1) {
    trips.push(await roundTrip());
    lists.push(await listRequest());
  }
  const trip = median(trips);
  const list = median(lists);
  console.log(
    `generation round trip, ${PHOTOS} photos (service only): ${trip.toFixed(1)} ms median of ${RUNS} ` +
      `(baseline: photo list request ${list.toFixed(1)} ms, ${(trip / list).toFixed(1)}×) ` +
      `target ≤ ${TARGET_MS} ms: ${verdict(trip <= TARGET_MS)}`,
  );
  printLoad("at end");
  await service.close();
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
