// Team work: inviting people to the studio, assigning them to bookings, and the Team settings
// page. Other areas import from here only.
export { TeamSettings } from "./components/team_settings";
export { BookingCollaboratorsCard } from "./components/booking_collaborators_card";
export { SharedBookingIcon } from "./components/envelope_icon";
