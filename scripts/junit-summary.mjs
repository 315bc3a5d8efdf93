// Sums JUnit reports into the one closing line: "N passed, N failed[, N skipped]".
// Exits non-zero when anything failed or no test ran.
import { readFileSync } from "node:fs";

let passed = 0;
let failed = 0;
let skipped = 0;
for (const file of process.argv.slice(2)) {
  let xml;
  try {
    xml = readFileSync(file, "utf8");
  } catch {
    continue;
  }
  // Each <testcase …/> or <testcase …>…</testcase>; a failure or error inside counts it failed.
  const cases = xml.match(/<testcase\b[^>]*?(\/>|>[\s\S]*?<\/testcase>)/g) ?? [];
  for (const testcase of cases) {
    const head = testcase.slice(0, testcase.indexOf(">") + 1);
    if (/<(failure|error)\b/.test(testcase) || /status="fail"/.test(head)) failed++;
    else if (/<skipped\b/.test(testcase) || /status="(notrun|disabled)"/.test(head)) skipped++;
    else passed++;
  }
}
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ""}`);
process.exit(failed > 0 || passed === 0 ? 1 : 0);
