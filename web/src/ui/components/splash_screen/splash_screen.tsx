// Shown while the session loads and while the workspace switches; the window can be moved by it.
import { DragRegion } from "../drag_region/drag_region";

export const SPLASH_SRC = "/assets/splash_full-BrsC__4S.png";

export function SplashScreen() {
  return (
    <DragRegion
      data-testid="splash-screen"
      className="flex h-full w-full items-center justify-center bg-nobra-primary select-none"
    >
      <img
        src={SPLASH_SRC}
        alt="Nobra"
        width={380}
        className="h-auto w-[380px]"
        draggable={false}
      />
    </DragRegion>
  );
}
