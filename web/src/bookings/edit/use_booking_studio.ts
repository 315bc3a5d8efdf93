// Whose booking this is: the user's own studio, or a studio the user works for, found through
// the membership whose owner owns the booking.
import { useEffect, useState } from "react";
import { listMemberships, type Booking } from "../../lib";
import { useSelfMember } from "../hooks";

export interface BookingStudio {
  /** Still finding out whose booking it is. */
  resolving: boolean;
  forAnotherStudio: boolean;
  /** The membership of the booking's studio; null for the own studio or when none was found. */
  membershipId: string | null;
}

/** The booking's owner when it is not the signed-in user, else null. */
export function otherStudioOwner(booking: Booking, selfId: string | null): string | null {
  const owner = typeof booking.userId === "string" ? booking.userId.trim() : "";
  return owner && selfId && owner !== selfId ? owner : null;
}

export function useBookingStudio(open: boolean, booking: Booking): BookingStudio {
  const self = useSelfMember(open);
  const owner = otherStudioOwner(booking, self.userId);
  const [found, setFound] = useState<{ owner: string; membershipId: string | null } | null>(null);

  useEffect(() => {
    if (!open || owner === null) return;
    let live = true;
    listMemberships()
      .then((memberships) => {
        if (!live) return;
        const match = memberships.find((m) => m.owner_user_id === owner);
        setFound({ owner, membershipId: match?.id ?? null });
      })
      .catch(() => live && setFound({ owner, membershipId: null }));
    return () => {
      live = false;
    };
  }, [open, owner]);

  if (self.loading) return { resolving: true, forAnotherStudio: false, membershipId: null };
  if (owner === null) return { resolving: false, forAnotherStudio: false, membershipId: null };
  const answered = found?.owner === owner;
  return {
    resolving: !answered,
    forAnotherStudio: true,
    membershipId: answered ? found.membershipId : null,
  };
}
