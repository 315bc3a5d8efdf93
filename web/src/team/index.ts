// Team work: inviting people to the studio, assigning them to bookings, and the Team settings
// page. Other areas import from here only.
export { TeamSettings, type TeamSettingsProps } from "./components/team_settings";
export {
  BookingCollaborators,
  type BookingCollaboratorsProps,
} from "./components/booking_collaborators";
export { BookingCollaboratorsCard } from "./components/booking_collaborators_card";
export { InviteTeamMemberDialog, type InviteBody } from "./components/invite_team_member_dialog";
export { AssignTeamMemberDialog, type AssignBody } from "./components/assign_team_member_dialog";
export { EditCollaboratorAccessDialog } from "./components/edit_collaborator_access_dialog";
export { EditMemberDefaultsDialog } from "./components/edit_member_defaults_dialog";
export { PermissionChecklist } from "./components/permission_checklist";
export { MemberAccessEditor } from "./components/member_access_editor";
export { SharedBookingIcon } from "./components/envelope_icon";
export {
  EMAIL_PATTERN,
  collaboratorAccessSummary,
  isValidEmail,
  type BookingGallery,
} from "./lib/team_text";
