// How long ago a calendar last synced, in the largest whole unit that fits.
export function syncedAgoText(
  time: string | null | undefined,
  now: number = Date.now(),
): string | null {
  if (!time) return null;
  const minutes = Math.round((now - new Date(time).getTime()) / 60_000);
  if (Number.isNaN(minutes)) return null;
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes}m ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours}h ago`;
  return `${Math.round(hours / 24)}d ago`;
}
