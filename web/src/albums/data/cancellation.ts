// Cancellation of the album generation's waits and polls.

export class AlbumGenerateCancelledError extends Error {
  constructor() {
    super("Album generation cancelled");
    this.name = "AlbumGenerateCancelledError";
  }
}

export function isGenerationCancelled(error: unknown): error is AlbumGenerateCancelledError {
  return error instanceof Error && error.name === "AlbumGenerateCancelledError";
}

export function throwIfGenerationCancelled(signal?: AbortSignal): void {
  if (signal?.aborted) throw new AlbumGenerateCancelledError();
}

/** Resolves after `ms`; rejects at once (the timer stopped) when the signal is cancelled. */
export function cancellableDelay(ms: number, signal?: AbortSignal): Promise<void> {
  return new Promise((resolve, reject) => {
    if (signal?.aborted) {
      reject(new AlbumGenerateCancelledError());
      return;
    }
    const onAbort = () => {
      clearTimeout(timer);
      reject(new AlbumGenerateCancelledError());
    };
    const timer = setTimeout(() => {
      signal?.removeEventListener("abort", onAbort);
      resolve();
    }, ms);
    signal?.addEventListener("abort", onAbort, { once: true });
  });
}
