// File sizes as the upload views print them: 1024-based units with one decimal.
const UNITS = ["B", "KB", "MB", "GB"];
const UNITS_WITH_TB = [...UNITS, "TB"];

/**
 * "0 B", "1.5 KB", … Sizes past the largest unit stay in that unit ("2048.0 GB" without TB),
 * never an unnamed one.
 */
export function formatByteSize(size: number, withTerabytes = false): string {
  if (!Number.isFinite(size) || size <= 0) return "0 B";
  const units = withTerabytes ? UNITS_WITH_TB : UNITS;
  const index = Math.min(
    units.length - 1,
    Math.max(0, Math.floor(Math.log(size) / Math.log(1024))),
  );
  return `${(size / 1024 ** index).toFixed(1)} ${units[index]}`;
}
