/** Runs `run` once the browser has painted the current state; the returned function cancels. */
export function afterNextPaint(run: () => void): () => void {
  if (typeof window.requestAnimationFrame !== "function") {
    const timer = window.setTimeout(run, 0);
    return () => window.clearTimeout(timer);
  }
  // The first frame is the one being painted; the next starts after that paint.
  let frame = window.requestAnimationFrame(() => {
    frame = window.requestAnimationFrame(run);
  });
  return () => window.cancelAnimationFrame(frame);
}
