// A booking's photobooks: the list in the booking's detail and the preview of one made elsewhere.
export {
  BookingPhotobooksSection,
  type BookingPhotobooksSectionProps,
} from "./booking_photobooks_section";
export {
  BookingAlbumDialog,
  type BookingAlbumDialogAlbum,
  type BookingAlbumDialogProps,
} from "./booking_album_dialog";
export { photobookTitle } from "./photobook_text";
