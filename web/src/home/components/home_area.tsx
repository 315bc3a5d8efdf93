// Home as the frame shows it: the dashboard, with "New booking" opening the booking dialog here
// and the new booking opened in Bookings once it is made.
import { useState } from "react";
import { NewBookingDialog } from "../../bookings";
import { HomeDashboard, type HomeDashboardProps } from "./home_dashboard";

export type HomeAreaProps = Omit<HomeDashboardProps, "onNewBooking">;

export function HomeArea(props: HomeAreaProps) {
  const [newBookingOpen, setNewBookingOpen] = useState(false);
  return (
    <>
      <HomeDashboard {...props} onNewBooking={() => setNewBookingOpen(true)} />
      <NewBookingDialog
        open={newBookingOpen}
        onClose={() => setNewBookingOpen(false)}
        onCreated={(booking) => {
          setNewBookingOpen(false);
          props.onSelectBooking?.(booking);
        }}
      />
    </>
  );
}
