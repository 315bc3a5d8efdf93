// The album editor's spread canvas in the real window on a 60-spread album: a frame resized from
// its corner handle, one pointer move a frame, in and back out. Each move changes the frame's
// bounds (a live edit of the document, redrawn on the canvas). Figures: the page's own work per
// move at the 95th percentile and its longest move, and the frame p95 beside the idle page's
// p95 in the same run. Run by bench/album_canvas.sh under Xvfb; exits non-zero on a miss.
import { launchApp } from "../tests/e2e/src/app.ts";
import {
  openAlbumEditor,
  type SeededAlbum,
} from "../tests/e2e/src/album_editor.ts";
import { control, startStudioService } from "../tests/e2e/src/service.ts";
import { signInDirectly } from "../tests/e2e/src/sign_in.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { longStoredAlbum } from "../web/src/albums/model/fixtures.ts";
import {
  FRAME_WORK_HELPERS,
  frameVerdict,
  missed,
  printLoad,
  verdict,
} from "./verdict.ts";

const SPREADS = 60;
const MOVES = 60;
/** No single move may keep the page busy longer than this. */
const LONGEST_TASK_MS = 50;

const inPage = <T>(session: Session, body: string) =>
  session.evaluate<T>(`(async () => { ${FRAME_WORK_HELPERS} ${body} })()`);

/** The first frame of the second page spread, selected, its bottom-right handle pulled in and out. */
const resizeFrames = (session: Session) =>
  inPage<{ frames: number[]; work: number[] }>(
    session,
    `const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
     document.querySelectorAll('[data-testid="album-spread-tile"]')[2].click();
     await frame(); await frame();
     const target = document.querySelector('[data-testid="album-frame"]');
     target.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
     await frame(); await frame();
     const handle = target.querySelector('[data-handle="corner-se"]');
     const box = handle.getBoundingClientRect();
     const x0 = box.left + box.width / 2, y0 = box.top + box.height / 2;
     const pointer = (type, f) => handle.dispatchEvent(new PointerEvent(type, {
       bubbles: true, cancelable: true, isPrimary: true, pointerId: 1, pointerType: "mouse",
       button: 0, buttons: type === "pointerup" ? 0 : 1, clientX: x0 - 90 * f, clientY: y0 - 60 * f }));
     pointer("pointerdown", 0);
     const frames = [], work = []; let last = performance.now();
     for (let i = 1; i <= ${MOVES}; i++) {
       const f = i <= ${MOVES / 2} ? i / ${MOVES / 2} : 2 - i / ${MOVES / 2};
       const painted = await workedFrame(() => pointer("pointermove", f));
       frames.push(painted.at - last); work.push(painted.work); last = painted.at;
     }
     pointer("pointerup", 0);
     return { frames: frames.slice(1), work: work.slice(1) };`,
  );

async function main() {
  printLoad("at start");
  const service = await startStudioService("base");
  const app = await launchApp();
  let ok = true;
  try {
    await signInDirectly(app);
    const { bookingId, albumId } = await control<{
      bookingId: string;
      albumId: string;
    }>("POST", "/seed/album-booking", {});
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    const stored = longStoredAlbum(SPREADS);
    const album: SeededAlbum = {
      bookingId,
      albumId,
      userId: user._id,
      selected: stored.photos.map((photo) =>
        String(photo.id ?? photo.photo_id),
      ),
      layout: {
        album: stored.album as unknown as SeededAlbum["layout"]["album"],
        photos: stored.photos as unknown as SeededAlbum["layout"]["photos"],
      },
    };
    await openAlbumEditor(app, album, { width: 1440, height: 900 });
    await app.session.waitFor('[data-testid="album-canvas-stage"]', 20_000);
    const idle = await inPage<number[]>(
      app.session,
      `return idleFrameTimes(120);`,
    );
    console.log(`album canvas on ${SPREADS} page spreads`);
    const figures = await resizeFrames(app.session);
    ok = frameVerdict("frame corner drag", { ...figures, idle }) && ok;
    const longest = Math.max(...figures.work);
    const longestOk = longest <= LONGEST_TASK_MS;
    console.log(
      `frame corner drag: the longest move kept the page busy ${longest.toFixed(1)} ms ` +
        `(target <= ${LONGEST_TASK_MS} ms): ${verdict(longestOk)}`,
    );
    ok = !missed(longestOk) && ok;
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
  }
  process.exit(ok ? 0 : 1);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
