// The Bookings screen as the frame mounts it: the own and shared lists come from the booking
// hooks here.
import type { User } from "../../lib";
import { useBookings, useSharedBookings } from "../hooks";
import { BookingsScreen, type BookingsScreenProps } from "./bookings_screen";

export interface BookingsAreaProps extends Partial<
  Omit<
    BookingsScreenProps,
    | "sharedBookings"
    | "sharedLoading"
    | "sharedError"
    | "ownBookings"
    | "ownBookingsLoading"
    | "onRefreshShared"
    | "onRefreshOwn"
  >
> {
  user: User | null;
}

export function BookingsArea({ user, studio = null, onUserChanged, ...rest }: BookingsAreaProps) {
  const own = useBookings(user?.can_create_own_bookings !== false);
  const shared = useSharedBookings();
  return (
    <BookingsScreen
      {...rest}
      user={user}
      studio={studio}
      ownBookings={own.bookings}
      ownBookingsLoading={own.isLoading}
      sharedBookings={shared.bookings}
      sharedLoading={shared.isLoading}
      sharedError={shared.error}
      onRefreshOwn={own.refresh}
      onRefreshShared={shared.refresh}
      onUserChanged={onUserChanged ?? (() => {})}
    />
  );
}
