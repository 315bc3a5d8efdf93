// What a workspace switch forgets, so that no screen shows one studio's data inside another.
import {
  clearAlbumHistoryUser,
  clearHomeCache,
  clearQueryCache,
  setAlbumHistoryUser,
} from "../../../lib";

/**
 * In this order: the album history's user, the query cache, the home cache, then the caches the
 * areas keep of their own (the galleries' list and details), which the root hands in.
 */
export function resetWorkspaceCaches(clearAreaCaches?: () => void): void {
  clearAlbumHistoryUser();
  clearQueryCache();
  clearHomeCache();
  clearAreaCaches?.();
}

/**
 * The switch keeps the signed-in user, so the album history is scoped to that user again at
 * once; left cleared, saving an album in the new workspace would fail as if nobody signed in.
 */
export function resetWorkspaceCachesFor(userId: string | null, clearAreaCaches?: () => void): void {
  resetWorkspaceCaches(clearAreaCaches);
  if (userId) setAlbumHistoryUser(userId);
}
