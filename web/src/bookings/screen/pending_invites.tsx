// Invitations to other studios' teams, answered from the Bookings screen.
import { useCallback, useEffect, useState } from "react";
import {
  acceptInvite,
  declineInvite,
  invalidateBookingCaches,
  listPendingInvites,
  type PendingInvite,
} from "../../lib";
import { Button, Card, CloseIcon, IconButton, Spinner, useToast, errorText } from "../../ui";

export const COLLAB_CHANGED_EVENT = "notifications:collab-changed";

export function usePendingInvites(enabled: boolean) {
  const [invites, setInvites] = useState<PendingInvite[]>([]);
  const [loading, setLoading] = useState(enabled);
  useEffect(() => {
    if (!enabled) {
      setInvites([]);
      setLoading(false);
      return;
    }
    let live = true;
    const load = () => {
      setLoading(true);
      listPendingInvites()
        .then(
          (list) => {
            if (live) setInvites(Array.isArray(list) ? list : []);
          },
          () => {},
        )
        .finally(() => {
          if (live) setLoading(false);
        });
    };
    load();
    window.addEventListener(COLLAB_CHANGED_EVENT, load);
    return () => {
      live = false;
      window.removeEventListener(COLLAB_CHANGED_EVENT, load);
    };
  }, [enabled]);
  return { invites, setInvites, loading };
}

export function PendingInvitesPanel({
  invites,
  loading,
  onAnswered,
  onRefreshShared,
  onUserChanged,
  removeInvite,
}: {
  invites: PendingInvite[];
  loading: boolean;
  removeInvite: (id: string) => void;
  onAnswered?: () => void;
  onRefreshShared: () => Promise<void>;
  onUserChanged: () => void;
}) {
  const { showToast } = useToast();
  const [answering, setAnswering] = useState<string | null>(null);

  const answer = useCallback(
    async (invite: PendingInvite, accept: boolean) => {
      setAnswering(invite.id);
      try {
        if (accept) {
          await acceptInvite(invite.id);
          removeInvite(invite.id);
          showToast("Invite accepted");
          onUserChanged();
          invalidateBookingCaches();
          await onRefreshShared();
        } else {
          await declineInvite(invite.id);
          removeInvite(invite.id);
          showToast("Invite declined");
          onUserChanged();
        }
        window.dispatchEvent(new Event(COLLAB_CHANGED_EVENT));
        onAnswered?.();
      } catch (failure) {
        showToast(
          errorText(failure, accept ? "Could not accept invite" : "Could not decline invite"),
          "error",
        );
      } finally {
        setAnswering(null);
      }
    },
    [removeInvite, showToast, onUserChanged, onRefreshShared, onAnswered],
  );

  if (!loading && invites.length === 0) return null;
  return (
    <Card className="flex flex-col gap-1 p-3" data-testid="pending-invites">
      <h3 className="px-1 text-[12px] font-semibold text-nobra-gray-400">Pending invites</h3>
      {loading && invites.length === 0 ? (
        <div className="h-10 animate-pulse rounded-[10px] bg-nobra-overlay" />
      ) : (
        invites.map((invite) => {
          const busy = answering === invite.id;
          return (
            <div key={invite.id} className="flex items-center gap-3 rounded-[10px] px-1 py-1.5">
              <div className="flex min-w-0 flex-1 flex-col">
                <span className="truncate text-[13px] font-semibold">
                  {invite.owner_name || invite.invite_email}
                </span>
                <span className="text-[12px] text-nobra-gray-400">
                  Invited you to their studio team
                </span>
              </div>
              <IconButton
                aria-label="Decline"
                disabled={busy}
                onClick={() => void answer(invite, false)}
              >
                <CloseIcon />
              </IconButton>
              <Button size="sm" disabled={busy} onClick={() => void answer(invite, true)}>
                {busy ? <Spinner /> : "Accept"}
              </Button>
            </div>
          );
        })
      )}
    </Card>
  );
}
