// The Money area as the frame shows it: the screen with the user's own bookings, from which it
// works out what clients owe when the service's dashboard has no answer.
import { useBookings } from "../../bookings";
import { MoneyScreen, type MoneyScreenProps } from "./money_screen";

export function MoneyArea(props: Omit<MoneyScreenProps, "bookings">) {
  const { bookings } = useBookings();
  return <MoneyScreen {...props} bookings={bookings} />;
}
