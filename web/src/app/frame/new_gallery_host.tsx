// Starting a gallery from the frame: the new-collection wizard in the own studio, or in another
// studio first the picker of that studio's bookings, then the wizard on the picked booking.
import {
  normalizeMemberPermissions,
  type Booking,
  type Client,
  type StudioMembership,
} from "../../lib";
import { NewCollectionWizard, type NewCollectionResult } from "../../bookings";
import { StudioBookingPickerDialog } from "../members";

/** What is open: the booking picker, or the wizard (on a booking when one is known). */
export type NewGalleryStep =
  { kind: "picker" } | { kind: "wizard"; booking: Booking | null } | null;

/**
 * Where "New gallery" starts: the wizard in the own studio; in another studio the picker of its
 * bookings, only when the membership may manage galleries (else there is no "New gallery").
 */
export function newGalleryStart(membership: StudioMembership | null): NewGalleryStep {
  if (membership === null) return { kind: "wizard", booking: null };
  const permissions = normalizeMemberPermissions(membership.default_permissions);
  return permissions.canManageEvents === true ? { kind: "picker" } : null;
}

export interface NewGalleryHostProps {
  step: NewGalleryStep;
  membershipId: string | null;
  onStep: (step: NewGalleryStep) => void;
  onCreated: (result: NewCollectionResult, booking: Booking | null) => void;
}

function populatedClient(booking: Booking | null): Client | null {
  const client = booking?.clientId;
  return client && typeof client === "object" && "_id" in client ? (client as Client) : null;
}

export function NewGalleryHost({ step, membershipId, onStep, onCreated }: NewGalleryHostProps) {
  const booking = step?.kind === "wizard" ? step.booking : null;
  return (
    <>
      {membershipId !== null && (
        <StudioBookingPickerDialog
          open={step?.kind === "picker"}
          membershipId={membershipId}
          onClose={() => onStep(null)}
          onPick={(picked) => onStep({ kind: "wizard", booking: picked })}
        />
      )}
      {/* Mounted only while open: its client list loads on demand. */}
      {step?.kind === "wizard" && (
        <NewCollectionWizard
          open
          onClose={() => onStep(null)}
          initialBooking={booking}
          initialClient={populatedClient(booking)}
          onCreated={(result) => onCreated(result, booking)}
        />
      )}
    </>
  );
}
