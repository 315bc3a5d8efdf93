// Typing into the gallery disclaimer, the autosaving text block of the studio settings, against
// the local studio service: 100 characters at 10 per second. The figure is the number of saves
// (PATCH requests) that reach the service; the baseline from the same run is the number of
// keystrokes, what saving on every change would send.
// Run by bench/settings_typing.sh. Exits non-zero when the target is missed.
import { webRequire } from "./page_dom";
import { performance } from "node:perf_hooks";
import { startLiveService } from "../web/src/lib/testing/live_service";
import { ToastProvider } from "../web/src/ui/components/toast/toast_provider";
import { SelectionDisclaimerSetting } from "../web/src/settings/components/text_settings";
import { judged, printLoad, verdict } from "./verdict.ts";

const { createElement } = webRequire("react") as typeof import("react");
const { fireEvent, render, waitFor } = webRequire(
  "@testing-library/react",
) as typeof import("@testing-library/react");

const CHARACTERS = 100;
const KEY_INTERVAL_MS = 100;
const LIMIT = 2;
const TEXT =
  "We keep your selection for thirty days. Extra photos are billed at the studio's rate."
    .padEnd(CHARACTERS, "!")
    .slice(0, CHARACTERS);

const sleep = (ms: number) =>
  new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

async function main() {
  printLoad("at start");
  const service = await startLiveService();
  await service.reset();
  const view = render(
    createElement(
      ToastProvider,
      null,
      createElement(SelectionDisclaimerSetting),
    ),
  );
  const box = await waitFor(
    () => {
      const found = view.container.querySelector("textarea");
      if (!found) throw new Error("the disclaimer box has not loaded");
      return found;
    },
    { timeout: 10_000 },
  );
  service.sent.length = 0;

  // Keys at their due times, so a slow render does not stretch the typing.
  const start = performance.now();
  for (let i = 1; i <= CHARACTERS; i++) {
    await sleep(start + i * KEY_INTERVAL_MS - performance.now());
    fireEvent.change(box, { target: { value: TEXT.slice(0, i) } });
  }
  const saves = () =>
    service.sent.filter(
      (r) =>
        r.method === "PATCH" &&
        r.path.startsWith("/selections/gallery-defaults"),
    );
  await waitFor(
    () => {
      if (saves().length === 0) throw new Error("no save yet");
    },
    { timeout: 5_000 },
  );
  // Anything still to come would be sent within another pause.
  await sleep(1_500);
  const defaults = await service.control<{ selection_disclaimer?: string }[]>(
    "GET",
    "/data/galleryDefaults",
  );
  const stored = defaults.some((d) => d.selection_disclaimer === TEXT);

  const count = saves().length;
  const ok = count <= LIMIT && stored;
  console.log(
    `${"saves for 100 characters at 10/s".padEnd(46)} ${String(count).padStart(6)}      ` +
      `baseline ${CHARACTERS} keystrokes  target ≤ ${LIMIT} ${verdict(ok, ["ok", "MISSED"])}` +
      (stored ? "" : " (the service does not hold the text)"),
  );
  view.unmount();
  await service.stop();
  printLoad("at end");
  process.exit(ok || !judged() ? 0 : 1);
}

void main();
