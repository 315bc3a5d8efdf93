// The quiet time after the last change before the album saves itself: one timer at a time.
export const AUTOSAVE_DELAY_MS = 1500;

export interface AutosaveTimer {
  /** Starts the wait again from now. */
  restart: (fire: () => void) => void;
  cancel: () => void;
}

export function createAutosaveTimer(delayMs = AUTOSAVE_DELAY_MS): AutosaveTimer {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancel = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    restart: (fire) => {
      cancel();
      timer = setTimeout(() => {
        timer = null;
        fire();
      }, delayMs);
    },
    cancel,
  };
}
