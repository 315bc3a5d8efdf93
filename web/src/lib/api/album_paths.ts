// Addresses of a booking's photobooks on the service.
import { path } from "./query";

export const albums = (bookingId: string) => path`/bookings/${bookingId}/albums`;
export const album = (bookingId: string, albumId: string) => albums(bookingId) + path`/${albumId}`;
