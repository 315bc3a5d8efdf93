// While a remembered studio waits for the memberships, the splash stands in for the frame, so
// the own studio's data never flashes; the frame is then built afresh for that studio.
import type { ReactNode } from "react";
import { SplashScreen } from "../splash_screen/splash_screen";
import { useWorkspace } from "./workspace_provider";

export function WorkspaceSwitchGate({ children }: { children: ReactNode }) {
  const { switching } = useWorkspace();
  return switching ? <SplashScreen /> : <>{children}</>;
}
