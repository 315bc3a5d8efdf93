// The application once someone is signed in: the frame with its providers. It is a chunk of its
// own, so a start that ends on the sign-in screen never reads or runs it.
import { useState } from "react";
import type { User } from "../../lib";
import {
  CurrencyProvider,
  ErrorBoundary,
  UpdaterDialogs,
  WorkspaceProvider,
  WorkspaceSwitchGate,
} from "../../ui";
import { UPLOAD_TEST_HOOKS, UploadManagerProvider, UploadTestHook } from "../../upload";
import { clearGalleryCaches } from "../../galleries";
import { AppShell } from "../frame/app_shell";

/** A performance mark where the signed-in application starts, for the start-up benchmark. */
export const SESSION_READY_MARK = "nobra:session-ready";

function SessionReadyMark() {
  useState(() => performance.mark(SESSION_READY_MARK));
  return null;
}

export interface SignedInAppProps {
  user: User | null;
  userDisplayName: string | null;
  onSignOut: () => Promise<void>;
  refreshUser: () => void;
}

export default function SignedInApp({
  user,
  userDisplayName,
  onSignOut,
  refreshUser,
}: SignedInAppProps) {
  return (
    <CurrencyProvider enabled>
      <SessionReadyMark />
      {/* Above the gate: a workspace switch rebuilds the frame, never the upload queue. */}
      <UploadManagerProvider>
        <WorkspaceProvider user={user} clearAreaCaches={clearGalleryCaches}>
          <ErrorBoundary>
            <WorkspaceSwitchGate>
              <AppShell
                userDisplayName={userDisplayName}
                user={user}
                onSignOut={onSignOut}
                onUploadsSettled={refreshUser}
                onUserChanged={refreshUser}
              />
            </WorkspaceSwitchGate>
            <UpdaterDialogs />
          </ErrorBoundary>
        </WorkspaceProvider>
        {UPLOAD_TEST_HOOKS ? <UploadTestHook /> : null}
      </UploadManagerProvider>
    </CurrencyProvider>
  );
}
